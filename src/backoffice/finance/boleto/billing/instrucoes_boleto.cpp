/*
 * Works out the three instruction lines printed on a boleto: LinhasInstrucaoCarteira first notes
 * whether a marker is present, then has SubstituiMarcador put the amounts and the protest date in
 * place of the markers.
 */
#include "backoffice/finance/boleto/billing/instrucoes_boleto.h"

#include <cmath>

namespace tavil::backoffice {

namespace {

// value × rate / 100 with two decimals and a comma, rounded half away from zero as money is shown.
QString Percentual(platform::Currency valor, double taxa)
{
    // The rate is a percentage, so value × rate is already in cents: 33,33 at 2 gives 66,66, which
    // rounds to 67 and shows as "0,67".
    const double v = std::round(valor.toDouble() * taxa) / 100.0;
    return QString::number(v, 'f', 2).replace(u'.', u',');
}

} // namespace

QString SubstituiMarcador(const QString &linha, const QString &marcador, const QString &texto)
{
    if (!linha.contains(marcador))
        return linha;
    const qsizetype abre = linha.indexOf(u'<');
    const qsizetype fecha = linha.indexOf(u'>');
    return linha.left(abre) + texto + linha.mid(fecha + 1);
}

TLinhasInstrucao LinhasInstrucaoCarteira(const QString &linhaInst1, const QString &linhaInst2,
                                         const QString &linhaInst3, platform::Currency valor, double multa,
                                         double juros, const QDate &vencimento, int diasProtesto)
{
    TLinhasInstrucao l;
    const QString multaM = QStringLiteral("<Multa>"), juroM = QStringLiteral("<Juro>"),
                  dataM = QStringLiteral("<DataP>");
    l.bloqueada = linhaInst1.contains(multaM) || linhaInst2.contains(juroM) || linhaInst3.contains(dataM);
    l.linha1 = SubstituiMarcador(linhaInst1, multaM, QStringLiteral(" R$ ") + Percentual(valor, multa));
    l.linha2 = SubstituiMarcador(linhaInst2, juroM, QStringLiteral(" R$ ") + Percentual(valor, juros));
    // The date falls one day past the term: due on 10/03 with 5 days gives 16/03. An invalid due
    // date formats as empty text, so just the blank takes the marker's place.
    const QDate protesto = vencimento.isValid() ? vencimento.addDays(diasProtesto + 1) : QDate();
    l.linha3 = SubstituiMarcador(linhaInst3, dataM,
                                 QStringLiteral(" ") + protesto.toString(QStringLiteral("dd/MM/yyyy")));
    return l;
}

} // namespace tavil::backoffice
