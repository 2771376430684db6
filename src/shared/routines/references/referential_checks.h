#pragma once

#include <QString>
#include <QStringList>

// Before a registration is deleted (or renamed), whether other tables still refer to it, and deleting a
// row by its key. Every statement runs on ConexaoPrincipal with the values bound as parameters; table
// and column names come from the code (NomeSql refuses anything else).
namespace tavil::shared {

// True when `tabela` has a row whose `campo` equals `valor`. A table missing from the database gives
// false; a check that could not run (a failing query or table look-up) gives true (the deletion is
// refused). With `mostra` and a row found, a warning: "<cadastro or "Cadastro"> não pode ser <acao>.\r"
// (only when `acao` is not empty) followed by "Existem lançamentos referentes a este cadastro na tabela:
// <descricao>."; when the check could not run, the same warning with "Não foi possível verificar os
// lançamentos referentes a este cadastro na tabela: <descricao>." as its second line.
bool TemLancamentos(const QString &tabela, const QString &descricao, const QString &campo,
                    const QString &valor, bool mostra, const QString &acao = QString(),
                    const QString &cadastro = QString());

// The same for several field = value pairs (the lists have the same length).
bool ExistemLancamentosTabela(const QString &tabela, const QString &descricao, const QStringList &campos,
                              const QStringList &valores, bool mostra, const QString &acao = QString(),
                              const QString &cadastro = QString());

// Deletes the rows of `tabela` whose `campoChave` equals `valorChave`: true when the delete ran. On an
// error false and, with `mostra`, the warning "Não foi possível gravar os dados.".
bool ExcluiRegistro(const QString &tabela, const QString &campoChave, const QString &valorChave, bool mostra);

// True when the table exists and has a row whose field equals the value, and when the query failed (a
// check that could not run refuses, as above); a missing table gives false.
bool VerificaLancamentosTabela(const QString &tabela, const QString &campo, const QString &valor);

// True when any table of customer (ID_CLIENTE) or supplier (ID_FORNEC) postings refers to the id; with
// `mostra` an information message lists the tables that do. A table whose query failed counts as
// referring (the deletion is refused): with `mostra` and no table found, the warning "Não foi possível
// verificar os lançamentos referentes a este cadastro na(s) tabela(s):\r<lines>A operação não foi
// realizada. Tente novamente." lists the tables that could not be checked.
bool ClienteTemLancamentos(int idCliente, bool mostra);
bool FornecedorTemLancamentos(int idFornecedor, bool mostra);

} // namespace tavil::shared
