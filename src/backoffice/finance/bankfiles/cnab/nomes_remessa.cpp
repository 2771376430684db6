/*
 * Finds a file name for the day that is not yet taken, asking the caller's existe() about each
 * candidate in turn. NomeArquivoRemessa() builds the candidates by the bank's naming rule; some
 * rules can run out and give an empty name, while those going through PrimeiroLivre() keep
 * counting.
 */
#include "backoffice/finance/bankfiles/cnab/nomes_remessa.h"

#include "backoffice/finance/banks/registro_fixo.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;

namespace {

// The first free name of the bank's name, its alternate name and the alternate's numbered stems.
QString PrimeiroLivre(const QString &nome, const QString &alternativo, const TArquivoExiste &existe)
{
    if (!existe(nome))
        return nome;
    if (!existe(alternativo))
        return alternativo;
    // Numbering starts at 3 because the two names above count as the first and second:
    // "050324.TXT", "050324.bak", "050324_3.bak". The alternate name must contain a dot, and the
    // loop ends only when existe() returns false.
    const qsizetype ponto = alternativo.lastIndexOf(u'.');
    const QString raiz = alternativo.left(ponto);
    const QString extensao = alternativo.mid(ponto);
    for (int n = 3;; ++n) {
        const QString candidato = QStringLiteral("%1_%2%3").arg(raiz).arg(n).arg(extensao);
        if (!existe(candidato))
            return candidato;
    }
}

QChar LetraMes(int mes)
{
    // Months 1 to 9 give their digit, and 10, 11 and 12 give O, N and D, so the month takes one
    // character. Expects 1 to 12.
    if (mes <= 9)
        return QChar(u'0' + mes);
    return QStringLiteral("OND").at(mes - 10);
}

} // namespace

QString NomeLivre(const QString &nome, const QString &alternativo, const TArquivoExiste &existe)
{
    return PrimeiroLivre(nome, alternativo, existe);
}

QString NomeArquivoRemessa(TNomeArquivo tipo, const QString &codCedente, const QDate &data,
                           const TArquivoExiste &existe)
{
    const QString ddmmyy = data.toString(QStringLiteral("ddMMyy"));
    switch (tipo) {
    case TNomeArquivo::Sicredi: {
        const QString raiz =
            Z(Digitos(codCedente).left(5), 5) + LetraMes(data.month()) + data.toString(QStringLiteral("dd"));
        if (!existe(raiz + u".CRM"_s))
            return raiz + u".CRM"_s;
        // Ten names a day: for code 12345 on 7 October, "12345O07.CRM", then ".RM2" to ".RM9" and
        // last ".RM0". After that the name is empty.
        for (const QChar d : u"234567890"_s) {
            const QString nome = raiz + u".RM"_s + d;
            if (!existe(nome))
                return nome;
        }
        return {};
    }
    case TNomeArquivo::DiaTxt:
        return PrimeiroLivre(ddmmyy + u".TXT"_s, ddmmyy + u".bak"_s, existe);
    case TNomeArquivo::Dia240:
        return PrimeiroLivre(ddmmyy + u".240"_s, ddmmyy + u".bak"_s, existe);
    case TNomeArquivo::Bradesco: {
        // On 5 March the names run "CB050301.REM", "CB050302.REM", "CB050302_3.REM".
        const QString raiz = u"CB"_s + data.toString(QStringLiteral("ddMM"));
        return PrimeiroLivre(raiz + u"01.REM"_s, raiz + u"02.REM"_s, existe);
    }
    case TNomeArquivo::Cresol:
        // The two-column counter allows 99 files a day, after which the name is empty.
        for (int n = 1; n <= 99; ++n) {
            const QString nome = ddmmyy + F(n, 2) + u".REM"_s;
            if (!existe(nome))
                return nome;
        }
        return {};
    }
    return {};
}

} // namespace tavil::backoffice::bankfiles
