#!/usr/bin/env bash
# Prepares the working folder for a first start: a demo SQLite database and a settings file
# whose ADO link "DEMO" points at it, so that a new user connects at once, and the code
# templates. Leaves an existing database, settings file or template file alone.
set -euo pipefail
work=$(cd "${1:?working folder}" && pwd)
db="$work/demo.db"
ini="$work/VeskNavigator.ini"

if [ ! -f "$db" ]; then
  sqlite3 "$db" <<'SQL'
PRAGMA foreign_keys = ON;
CREATE TABLE customers (
  customer_id INTEGER PRIMARY KEY,
  name        VARCHAR(40) NOT NULL,
  city        VARCHAR(20),
  phone       VARCHAR(20),
  joined      DATE
);
CREATE TABLE products (
  product_id  INTEGER PRIMARY KEY,
  name        VARCHAR(40) NOT NULL,
  category    VARCHAR(20),
  unit_price  DECIMAL(10,2) NOT NULL
);
CREATE TABLE orders (
  order_id    INTEGER PRIMARY KEY,
  customer_id INTEGER NOT NULL REFERENCES customers(customer_id),
  order_date  DATETIME NOT NULL,
  note        VARCHAR(100)
);
CREATE TABLE order_items (
  order_id    INTEGER NOT NULL REFERENCES orders(order_id),
  line_no     INTEGER NOT NULL,
  product_id  INTEGER NOT NULL REFERENCES products(product_id),
  quantity    INTEGER NOT NULL,
  PRIMARY KEY (order_id, line_no)
);
CREATE INDEX ix_orders_customer ON orders(customer_id);
CREATE UNIQUE INDEX ux_products_name ON products(name);
INSERT INTO customers VALUES
  (1, '台北貿易股份有限公司', '台北市', '02-2345-6789', '2006-03-15'),
  (2, '高雄海運公司', '高雄市', '07-331-2200', '2007-01-08'),
  (3, '新竹科技有限公司', '新竹市', '03-578-1234', '2007-11-20'),
  (4, '臺中精密機械', '臺中市', NULL, '2008-02-29');
INSERT INTO products VALUES
  (1, '烏龍茶', '飲料', 120.00),
  (2, '鳳梨酥', '糕餅', 350.50),
  (3, '筆記型電腦', '電子', 32000.00),
  (4, '螺絲起子組', '五金', 89.90);
INSERT INTO orders VALUES
  (1001, 1, '2008-03-26 09:30:00', '急件'),
  (1002, 2, '2008-03-27 14:05:00', NULL),
  (1003, 1, '2008-04-01 10:00:00', '含運費'),
  (1004, 3, '2008-04-02 16:45:30', '分批出貨');
INSERT INTO order_items VALUES
  (1001, 1, 1, 10), (1001, 2, 2, 5), (1002, 1, 3, 1),
  (1003, 1, 4, 20), (1003, 2, 1, 2), (1004, 1, 2, 12);
CREATE VIEW order_totals AS
  SELECT o.order_id, c.name AS customer, o.order_date,
         SUM(i.quantity * p.unit_price) AS total
  FROM orders o
  JOIN customers c ON c.customer_id = o.customer_id
  JOIN order_items i ON i.order_id = o.order_id
  JOIN products p ON p.product_id = i.product_id
  GROUP BY o.order_id, c.name, o.order_date;
SQL
fi

if [ ! -f "$ini" ]; then
  umask 077
  printf '[OnLoad]\r\nSavePassword = 0\r\nDBEngine = ADO\r\nAliasName = DEMO\r\nExportDBType = 0\r\n\r\n[ADO-Link]\r\nDEMO = Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s;Persist Security Info=False\r\n\r\n' "$db" > "$ini"
fi

# The code templates of each database type that has them (Ctrl+J on a script page); a file
# the user has already edited stays as it is.
templates="$(cd "$(dirname "${BASH_SOURCE[0]}")/../app/templates" && pwd)"
for file in "$templates"/Vesk-*.ctpl; do
  [ -f "$work/$(basename "$file")" ] || cp "$file" "$work/"
done
