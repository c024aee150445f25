/* MySQL */
SELECT `name`, CONCAT('it''s ', 'a \'quote\'') FROM users # comment
/*!40101 SET NAMES utf8
 still conditional */;
SELECT `亡` , '許\' x', "尚" FROM t WHERE a = 'C:\\';
INSERT INTO t VALUES ('open \
continued');
