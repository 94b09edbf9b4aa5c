-- The sample database of the lyr program: one table with a column for each
-- kind of edit, and a table of measurements for the statistics.
CREATE TABLE products (
  id INTEGER PRIMARY KEY,
  name VARCHAR(30) NOT NULL UNIQUE,
  code CHAR(8),
  stock INTEGER CHECK (stock >= 0),
  weight REAL,
  discount DOUBLE PRECISION,
  price MONEY,
  cost NUMERIC(10, 2),
  added DATE,
  opens TIME,
  checked TIMESTAMP,
  active BOOLEAN NOT NULL DEFAULT TRUE,
  note TEXT
);

INSERT INTO products (name, code, stock, weight, discount, price, cost, added, opens, checked, active, note) VALUES
  ('Bolt M6', 'B-M6', 1200, 0.012, 0.05, 0.15, 0.07, '2024-01-15', '08:00:00', '2024-06-01 09:30:00', TRUE, 'zinc plated'),
  ('Nut M6', 'N-M6', 3400, 0.004, 0.05, 0.05, 0.02, '2024-01-15', '08:00:00', '2024-06-01 09:35:00', TRUE, NULL),
  ('Washer 6', 'W-6', 0, 0.001, 0, 0.02, 0.01, '2024-02-03', '09:15:00', NULL, FALSE, 'out of stock');

CREATE TABLE measurements (
  id INTEGER PRIMARY KEY,
  sample VARCHAR(10) NOT NULL,
  length REAL NOT NULL,
  taken DATE
);

INSERT INTO measurements (sample, length, taken) VALUES
  ('A1', 10.12, '2024-05-01'), ('A2', 9.98, '2024-05-01'), ('A3', 10.05, '2024-05-01'),
  ('A4', 10.21, '2024-05-02'), ('A5', 9.87, '2024-05-02'), ('A6', 10.03, '2024-05-02'),
  ('A7', 10.15, '2024-05-03'), ('A8', 9.95, '2024-05-03'), ('A9', 10.08, '2024-05-03'),
  ('A10', 10.11, '2024-05-04'), ('A11', 9.92, '2024-05-04'), ('A12', 10.02, '2024-05-04');

-- Date and time parts: the year a product was first made, the month it is
-- restocked and the day of the week it is delivered (1 = Sunday).
ALTER TABLE products ADD COLUMN made INTEGER;
ALTER TABLE products ADD COLUMN restock_month INTEGER;
ALTER TABLE products ADD COLUMN delivery_day INTEGER;
UPDATE products SET made = 1998, restock_month = 3, delivery_day = 2 WHERE name = 'Bolt M6';
UPDATE products SET made = 2004, restock_month = 9, delivery_day = 6 WHERE name = 'Nut M6';

-- Spin edits: each product's restocking rule. The level runs 0..100; the
-- second rule holds 150, above the range, and keeps it until someone steps it.
-- Since names the year the rule holds from, month and weekday (1 = Sunday)
-- when it is checked; the second rule's month 0 names none. For the
-- calculator edits: the quantity ordered, the unit cost in cents and the
-- budget of an order.
CREATE TABLE restock (
  id INTEGER PRIMARY KEY,
  product VARCHAR(30) NOT NULL,
  level INTEGER,
  tolerance REAL,
  since INTEGER,
  month INTEGER,
  weekday INTEGER,
  quantity REAL,
  unit_cost INTEGER,
  budget MONEY
);

INSERT INTO restock (product, level, tolerance, since, month, weekday, quantity, unit_cost,
                     budget) VALUES
  ('Bolt M6', 40, 0.5, 2019, 12, 2, 500, 7, 35),
  ('Nut M6', 150, 0.25, 2021, 0, 6, 1000, 2, 20),
  ('Washer 6', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- Complex numbers: where the drill hole sits off the part's centre, as
-- x + yi millimetres.
ALTER TABLE products ADD COLUMN hole_x REAL;
ALTER TABLE products ADD COLUMN hole_y REAL;
UPDATE products SET hole_x = 1.5, hole_y = -2 WHERE name = 'Bolt M6';
UPDATE products SET hole_x = 0, hole_y = 0.75 WHERE name = 'Nut M6';

-- Combo boxes: a category from a fixed list, the country of origin as its
-- ISO code, and the month and ISO day of the week (1 = Monday) of a review.
ALTER TABLE products ADD COLUMN category VARCHAR(20);
ALTER TABLE products ADD COLUMN origin CHAR(2);
ALTER TABLE products ADD COLUMN review_month INTEGER;
ALTER TABLE products ADD COLUMN review_day INTEGER;
UPDATE products SET category = 'Fasteners', origin = 'DE', review_month = 3, review_day = 1
  WHERE name = 'Bolt M6';
UPDATE products SET category = 'fasteners', origin = 'JP', review_month = 9, review_day = 5
  WHERE name = 'Nut M6';
UPDATE products SET category = 'Spares', origin = 'SE', review_month = 13, review_day = 7
  WHERE name = 'Washer 6';
-- Labels: a web address per product for the URL label.
ALTER TABLE products ADD COLUMN website TEXT;
UPDATE products SET website = 'example.com/bolts' WHERE name = 'Bolt M6';
UPDATE products SET website = 'example.com/nuts' WHERE name = 'Nut M6';

-- Fractions: the share of a pack one item is (a float) and the thread pitch
-- as a fraction text.
ALTER TABLE products ADD COLUMN pack_share REAL;
ALTER TABLE products ADD COLUMN pitch TEXT;
UPDATE products SET pack_share = 0.25, pitch = '1 1/4' WHERE name = 'Bolt M6';
UPDATE products SET pack_share = 0.125, pitch = '3/8' WHERE name = 'Nut M6';

-- Test rigs: an IPv4 address, a hexadecimal part mask, a positive cycle
-- count, a positive gap, a leak rate in scientific notation, a deposit in
-- whole cents and a drift shown as one part of a complex number.
CREATE TABLE rigs (
  id INTEGER PRIMARY KEY,
  address BIGINT,
  mask INTEGER,
  cycles INTEGER,
  gap REAL,
  leak REAL,
  deposit INTEGER,
  drift REAL
);

INSERT INTO rigs (address, mask, cycles, gap, leak, deposit, drift) VALUES
  (3232235777, 255, 1200, 0.05, 0.0000125, 1999, 0.5);

-- Suppliers: one supplier's name in three scripts (accented Latin, CJK and
-- Arabic, the last shown right to left).
CREATE TABLE suppliers (
  id INTEGER PRIMARY KEY,
  name VARCHAR(40),
  local_name VARCHAR(40),
  arabic_name VARCHAR(40)
);

INSERT INTO suppliers (name, local_name, arabic_name) VALUES
  ('Société des Écrous Müller', '大阪ねじ製作所', 'شركة البراغي العربية');
