#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Checks that forms run before saving or deleting. Table, column and key names come from the code
// (refused otherwise, see NomeSql); values are bound as parameters. A null connection means
// ConexaoPrincipal.
namespace tavil::shared {

// True when no other row of `tabela` holds `valor` in `campo`: rows whose `campoChave` equals `id` are
// left out when `id` is not 0 and a key column is given. When a row is found and `mostraMensagem` is
// set, `mensagem` is shown (information) and the result is false. Read through AbreConsulta: a failed
// read is reported and answers false too (the save is refused), with the warning "Não foi possível
// verificar se este valor já está cadastrado.\rO registro não foi gravado. Tente novamente." when
// `mostraMensagem` is set.
bool VerificaDuplicidade(platform::db::Connection *conexao, const QString &tabela, const QString &campo,
                         const QString &valor, const QString &mensagem, const QString &campoChave, int id,
                         bool mostraMensagem);

// The same question with the id compared as text, and an optional extra condition: SQL text written by
// the calling code (never user input), added with " and ". Errors go to the caller.
bool ValidaValorUnico(platform::db::Connection *conexao, const QString &tabela, const QString &campo,
                      const QString &valor, const QString &id, const QString &campoChave,
                      const QString &condicaoExtra = QString());

// True when a user table (not a view, not a system table) of that name (any letter case) exists in the
// main database. Otherwise, when asked, shows the warning "Tabela não encontrada no banco de dados: <nome>.
// \rEntre em contato com o suporte técnico." and returns false.
bool ExisteTabela(const QString &nome, bool mostraMensagem);

// The same look-up without a message, telling a failed look-up apart: 1 the table exists, 0 it does not,
// -1 the look-up could not run (reported by AbreConsulta). Checks that refuse when they cannot run use it.
int ProcuraTabela(const QString &nome);

// True when no row of any table refers (by foreign key) to the instalment plan `id` of TB_PARCELAMENTO, so
// it may be deleted. Otherwise, when asked, shows "Não foi possível excluir.\rExistem lançamentos para o
// registro selecionado" (information) and returns false. When a query of the check fails it returns false
// too (reported by AbreConsulta) and, when asked, warns "Não foi possível excluir.\rNão foi possível
// verificar os lançamentos do registro selecionado. Tente novamente.".
bool VerificaVinculosParcelamento(platform::db::Connection *conexao, int id, bool mostraMensagem);

} // namespace tavil::shared
