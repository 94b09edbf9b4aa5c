CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, city TEXT, age INTEGER);
INSERT INTO people (name, city, age) VALUES ('Ada', 'London', 36);
INSERT INTO people (name, city, age) VALUES ('Bo', 'Oslo', 41);
