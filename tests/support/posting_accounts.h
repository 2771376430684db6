#pragma once

// Which chart accounts each kind of posting may debit and credit. A row of TB_MOVDIARIO tells its kind by
// its history (the first kind of the table whose pattern its history matches); its account must be one of
// the accounts the kind uses on the row's side, each named by the setting that holds it (CTA_CAIXA,
// CTA_VENDA_MERC...) or by a family of accounts (every bank account's chart entry; every account no setting
// names, for the kinds whose documents or windows name their own). A row whose history names no kind is left
// alone, and so is a row of no amount.

#include <set>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::test {

// One kind of posting: its name, the pattern of its histories (a regular expression matched from the
// start), the accounts it may debit and those it may credit.
struct TipoDeLancamento
{
    const char *nome;
    const char *historico;
    std::vector<const char *> debitos;
    std::vector<const char *> creditos;
};

// The table of kinds, one row per kind.
const std::vector<TipoDeLancamento> &TiposDeLancamento();

// The table resolved on one database: each kind's accounts as chart ids.
class ContasPorTipo
{
public:
    static ContasPorTipo le(platform::db::Connection &conexao, platform::db::Transaction &transacao);

    // The accounts and kinds ("D", "C") the ledger holds, for the reversals.
    using Lancadas = std::set<std::pair<int, QString>>;

    // Empty when a row on `conta` of `tipo` with `historico` may be there (`lancadas`: what the ledger
    // holds); otherwise the finding, naming the kind, the account and the accounts the kind uses.
    QString confere(int conta, const QString &tipo, const QString &historico, const Lancadas &lancadas) const;

private:
    struct Tipo
    {
        const TipoDeLancamento *definicao;
        QRegularExpression padrao; // its histories, from the start
        struct Lado
        {
            std::set<int> contas;
            bool livres = false; // "@livres": also any account outside `m_dosParametros`
        };
        Lado debito, credito;
        bool estorno = false; // "@estornadas"
    };
    std::vector<Tipo> m_tipos;
    std::set<int> m_dosParametros; // the accounts the settings name
};

} // namespace tavil::test
