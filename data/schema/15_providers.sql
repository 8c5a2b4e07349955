-- Masters of the nonpublic schools, nonpublic agencies and licensed children's institutions,
-- delivered with the database and extended by rows that users add (UserAdded -1). A user may add
-- a provider under a code the list already holds with another name, so the name is part of the
-- key; an institution is told apart by its address as well.
CREATE TABLE "QorNps" (
    "NpsCode" TEXT(9) NOT NULL,
    "NpsName" TEXT(85) NOT NULL,
    "NpsAddress" TEXT(30),
    "NpsCity" TEXT(20),
    "NpsState" TEXT(2),
    "NpsZip" TEXT(10),
    "UserAdded" SMALLINT,
    PRIMARY KEY ("NpsCode", "NpsName")
);

CREATE TABLE "QorNpa" (
    "NpaCode" TEXT(9) NOT NULL,
    "NpaName" TEXT(85) NOT NULL,
    "UserAdded" SMALLINT,
    PRIMARY KEY ("NpaCode", "NpaName")
);

CREATE TABLE "QorLci" (
    "LciLicenseNumber" TEXT(20) NOT NULL,
    "LciName" TEXT(85) NOT NULL,
    "LciAddress" TEXT(30) NOT NULL,
    "LciCity" TEXT(20),
    "LciState" TEXT(2),
    "LciZip" TEXT(10),
    "UserAdded" SMALLINT,
    PRIMARY KEY ("LciLicenseNumber", "LciName", "LciAddress")
);
