/*
 * Builds texts for billing documents from plain values, without database access or shared state.
 * The month name feeds the due-date sentence; the other functions stand alone.
 */
#include "backoffice/finance/boleto/billing/documentos_cobranca.h"

#include "shared/routines/text/dates.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

QString ExtensoMaiusculas(platform::Currency valor)
{
    return shared::Extenso(valor).trimmed().toUpper();
}

QString MesExtensoDocumento(int mes)
{
    return shared::NomeMes(mes).trimmed();
}

QString FraseVencimentoPromissoria(const QDate &d)
{
    // An invalid QDate reports 0 for day, month and year, which would otherwise end up in the
    // sentence.
    if (!d.isValid())
        return QString();
    const QString resto = QStringLiteral(" do mês de ") + MesExtensoDocumento(d.month()) +
                          QStringLiteral(" de ") + QString::number(d.year());
    if (d.day() == 1)
        return QStringLiteral("Ao primeiro dia") + resto;
    // The day is padded to two digits: the 5th gives "Aos 05 dias".
    return QStringLiteral("Aos %1 dias").arg(d.day(), 2, 10, QLatin1Char('0')) + resto;
}

QString NomeArquivoCarne(const QString &numeroNota, const QString &documento)
{
    // the invoice number as the NF-e e-mail writes it: without its leading zeros
    bool ehNumero = false;
    // "000123" becomes "123". "12A" does not convert and "000" is not above zero, so both stay as
    // typed; only a blank number falls back to the document.
    const qlonglong nota = numeroNota.trimmed().toLongLong(&ehNumero);
    QString numero = ehNumero && nota > 0             ? QString::number(nota)
                     : numeroNota.trimmed().isEmpty() ? documento.trimmed()
                                                      : numeroNota.trimmed();
    // Accented letters count as letters and stay, while "12/3" becomes "12_3".
    for (QChar &c : numero)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'.' && c != u'_')
            c = u'_';
    return QStringLiteral("Carnê_") + numero + QStringLiteral(".pdf");
}

} // namespace tavil::backoffice
