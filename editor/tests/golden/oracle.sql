PROMPT Oracle sample
REM a remark 許功
BEGIN
  SELECT ename INTO :name FROM emp WHERE empno = 7839;
EXCEPTION WHEN NO_DATA_FOUND THEN DBMS_OUTPUT.PUT_LINE('none');
END;
/* comment /
*/ SELECT sal# , x$ FROM dual@link;
