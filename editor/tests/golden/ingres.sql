/* Ingres */
SELECT name, DATE_PART('year', hired) FROM staff
WHERE :dept = dept
AND city = '台北市
信義區';
