#pragma once

// Which chart accounts each kind of posting may debit and credit. A row of TB_MOVDIARIO tells its kind by
// its history (the first kind of the table whose pattern its history matches) or, when its history names
// none, by its origin: the link that ties it to the routine that wrote it (a receivable's or payable's
// settlement, a till movement, the till's direct sale and its change, the card write-off's fee, the store
// credit spent, a bank movement and the cheques it moved). Its account must be one of the accounts the kind
// uses on the row's side, each named by the setting that holds it (CTA_CAIXA, CTA_VENDA_MERC...) or by a
// family of accounts (every bank account's chart entry; every account no setting names, for the kinds whose
// documents or windows name their own; any account, for the counterpart the user chose in the bank window).
// A row of no kind and no origin is an entry the user typed in the daily or cash window: both its accounts
// are the user's choice, and like every posting it must balance. A row of no amount is left alone.

#include <map>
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
// start; none for a kind told by its origin only), the accounts it may debit and those it may credit.
struct TipoDeLancamento
{
    const char *nome;
    const char *historico;
    std::vector<const char *> debitos;
    std::vector<const char *> creditos;
};

// The table of kinds, one row per kind.
const std::vector<TipoDeLancamento> &TiposDeLancamento();

// A row's origin: the link table (or link column, "TABLE.COLUMN") naming the row, and the kind (by name)
// the routine that writes that link posts; `consulta`, when given, selects the rows (ID_MOVTO) of that
// origin among the link's, and `origem` only names them.
struct OrigemDeLancamento
{
    const char *origem;
    const char *tipo;
    const char *consulta = nullptr;
};
const std::vector<OrigemDeLancamento> &OrigensDeLancamento();

// The origin of each row of TB_MOVDIARIO that has one, by ID_MOVTO.
std::map<int, QString> LeOrigens(platform::db::Connection &conexao, platform::db::Transaction &transacao);

// The table resolved on one database: each kind's accounts as chart ids.
class ContasPorTipo
{
public:
    static ContasPorTipo le(platform::db::Connection &conexao, platform::db::Transaction &transacao);

    // The accounts and kinds ("D", "C") the ledger holds, for the reversals.
    using Lancadas = std::set<std::pair<int, QString>>;

    // Empty when a row on `conta` of `tipo` with `historico` may be there (`lancadas`: what the ledger
    // holds); otherwise the finding, naming the kind, the account and the accounts the kind uses.
    // `origem`: the row's (LeOrigens), empty when none.
    QString confere(int conta, const QString &tipo, const QString &historico, const Lancadas &lancadas,
                    const QString &origem = QString()) const;

private:
    struct Tipo;
    QString confereTipo(const Tipo &t, int conta, const QString &tipoLancamento,
                        const Lancadas &lancadas) const;

    struct Tipo
    {
        const TipoDeLancamento *definicao;
        QRegularExpression padrao; // its histories, from the start
        struct Lado
        {
            std::set<int> contas;
            bool livres = false; // "@livres": also any account outside `m_dosParametros`
            bool todas = false;  // "@todas": any account (the user chose it)
        };
        Lado debito, credito;
        bool estorno = false; // "@estornadas"
    };
    std::vector<Tipo> m_tipos;
    std::set<int> m_dosParametros; // the accounts the settings name
};

} // namespace tavil::test
