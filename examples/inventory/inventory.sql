CREATE TABLE items (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  stock INTEGER,
  price DOUBLE PRECISION
);
INSERT INTO items (name, stock, price) VALUES ('hex bolt M6', 120, 0.25);
INSERT INTO items (name, stock, price) VALUES ('wing nut M6', 40, 0.4);
