/* SQL Server 2000 */
SELECT fn_helpcollations FROM [dbo].[Items]
SET @rows = @@ROWCOUNT
SELECT TOP 10 * FROM [客戶] WHERE [名稱] LIKE '%許%' /* 功
蓋 */ ORDER BY 1
