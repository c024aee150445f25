/* SQL Server 7 */
DECLARE @count INT
SELECT @count = COUNT(*) FROM [Order Details]
SELECT [也] FROM [a]]b] WHERE x = N'許功'
IF @@ERROR <> 0 PRINT 'failed
across lines'
