-- Tables of the suite components the report engine calls: security rights,
-- row-access rules and aging schemes. The components read them; the reports
-- never name them (the one exception is the row-access condition below, which
-- reaches a report inside the data-access component's answer).
--
-- Users and groups are rows of t_User; membership is t_Group. The
-- administrators group has the id 1000, and groups take ids from 1000 up so
-- that a grant to a group (FUserID = the group's id) never meets a user's.

-- Rights to run reports: the user or group FUserID may run the object
-- (FObjectType, FObjectID) with every access bit set in FAccessMask (the
-- reports ask for 0x100000). Administrators need no row.
create table t_SecurityGrant (
  FUserID int not null,
  FObjectType int not null,
  FObjectID int not null,
  FAccessMask int not null default(0),
  constraint PK_t_SecurityGrant primary key (FUserID, FObjectType, FObjectID)
)

-- Row-access rules: a user with at least one rule has row access switched on.
-- For each restricted table ('t_department', 't_emp', 't_item', 't_currency',
-- in lower case) the user sees only the listed ids; a table without rules for
-- the user is not restricted. Departments, employees and contacts are
-- t_Item ids, currencies t_Currency ids.
create table t_RowAccessRule (
  FUserID int not null,
  FTableName varchar(50) not null,
  FAllowedID int not null,
  constraint PK_t_RowAccessRule primary key (FUserID, FTableName, FAllowedID)
)

-- Aging schemes by name; the default scheme is the one GetList2 answers when
-- no name is given.
create table t_RPAgeScheme (
  FSchemeID int not null,
  FSchemeName nvarchar(80) not null,
  FIsDefault bit not null default(0),
  constraint PK_t_RPAgeScheme primary key (FSchemeID)
)

-- The groups of a scheme in the order they are tried: FKind 0 the age groups
-- (the first takes amounts not overdue, the others the days overdue up to
-- FMaxDay), FKind 1 the not-due groups (days until due up to FMaxDay).
create table t_RPAgeGroup (
  FSchemeID int not null,
  FKind smallint not null,
  FIndex int not null,
  FGroupName nvarchar(80) not null default(''),
  FMaxDay int not null,
  constraint PK_t_RPAgeGroup primary key (FSchemeID, FKind, FIndex)
)
GO
