/* SyBase */
select title, price from titles
where price between 10 and 20 -- 尚未與DB連線
and note = '也|]\'
