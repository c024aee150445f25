-- 客戶清單 with 許功蓋 trail bytes
SELECT name, salary FROM employee
WHERE salary > 1000 AND dept = 'SALES';
/* a block comment
   spanning 尚未 lines */ SELECT 1..2, 1-2 FROM t;
UPDATE t SET note = 'it''s
continued 許\ string' WHERE id = 3;
EXEC SQL end-exec;
x=1-- note after a number
"Quoted ""Name""" [a] `b` $\ #
