/* Interbase 功能 */
SET TERM !! ;
CREATE PROCEDURE HelloWorld RETURNS (msg VARCHAR(20)) AS
BEGIN msg = 'Hello'; SUSPEND; END !!
SELECT CAST(x AS INTEGER), UPPER(name) FROM rdb$relations; /* open
still open */ COMMIT;
