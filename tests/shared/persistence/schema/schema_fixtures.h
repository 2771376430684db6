#pragma once

// Table classes of the persistence tests and a runner for the DDL they write.

#include <memory>

#include "platform/db/connection.h"
#include "shared/persistence/schema/tabela.h"

namespace tavil::test {

using platform::db::Connection;
using shared::TTabela;
using shared::TTavilField;

// The shared connection of the test database.
Connection &conn();

// Declares a column.
TTavilField *coluna(TTabela &t, const QString &nome, platform::FieldType tipo, int tamanho = 0,
                    int precisao = 0);

// tb_x: ID (key), NOME, VALOR.
class Ttb_x : public TTabela
{
public:
    explicit Ttb_x(Connection *conn);
};

// tb_pessoa_ps: ID (primary key), NOME (not null), SALDO, NASCIMENTO.
class Ttb_pessoa_ps : public TTabela
{
public:
    explicit Ttb_pessoa_ps(Connection *conn);
};

// tb_codigo_ps: CODIGO CHAR(5) unique (its only key), DESCRICAO, QTD.
class Ttb_codigo_ps : public TTabela
{
public:
    explicit Ttb_codigo_ps(Connection *conn);
};

// tb_grupo_ps: GRUPO identifies rows in the statements without any constraint; NOME.
class Ttb_grupo_ps : public TTabela
{
public:
    explicit Ttb_grupo_ps(Connection *conn);
};

// tb_anexo_ps: ID (primary key) and DADOS, a binary BLOB.
class Ttb_anexo_ps : public TTabela
{
public:
    explicit Ttb_anexo_ps(Connection *conn);
};

// Runs every statement of the DDL entries ("…;" statements, one or several per entry).
void executarDDL(Connection &conn, const QStringList &ddl);
// Creates the table of a table object (its CREATE TABLE and its primary key and unique constraints).
void criarTabela(Connection &conn, TTabela &tabela);
// Creates, once per test binary, the tables of tb_pessoa_ps, tb_codigo_ps, tb_grupo_ps and tb_anexo_ps
// from the DDL their objects write, and empties them.
void prepararTabelas();
// Rows of a table (a name from the tests).
int contarLinhas(Connection &conn, const QString &tabela);

} // namespace tavil::test
