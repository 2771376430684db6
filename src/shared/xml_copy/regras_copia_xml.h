#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The rules of the "Copiar XMLs" dialog that need no widget: what the model boxes leave available, the
// name suffix of a run, the summary's file name and the series it offers.
namespace tavil::shared {

struct TModelosCopiaXml
{
    bool nfe = false, nfce = false, cfeSat = false, cte = false;
    bool algum() const { return nfe || nfce || cfeSat || cte; }
};

struct TDisponiveisCopiaXml
{
    bool serie = false;           // "Série:" and the series list
    bool numero = false;          // "Número" (otherwise the period is used)
    bool dataAutorizacao = false; // "Considerar a data de autorização do documento"
};

// Fewer than two of NF-e, NFC-e and CF-e SAT ticked (CT-e does not count): the number range is available,
// and the series too unless CF-e SAT is ticked. The authorisation date only without CF-e SAT and CT-e.
TDisponiveisCopiaXml DisponiveisCopiaXml(const TModelosCopiaXml &modelos);

// " - " + first + " a " + last day (dd-mm-yyyy), or " - " + first + " - " + last number.
QString SufixoPeriodoCopiaXml(const QDate &inicial, const QDate &final);
QString SufixoNumerosCopiaXml(const QString &inicial, const QString &final);

// The summary's file: the chosen name with the suffix before ".txt", or suffix + ".txt" appended.
QString ArquivoResumoCopiaXml(const QString &escolhido, const QString &sufixo);

// The series the dialog offers after "Todas": the series of the numbering rows (TB_NFVENDA_GEN_ID) other
// than model "NS", trimmed, each once in the rows' order, then "99" when it is not among them. Read in a
// read-only transaction of its own; a failed read raises.
QStringList SeriesCopiaXml(platform::db::Connection &conexao);

} // namespace tavil::shared
