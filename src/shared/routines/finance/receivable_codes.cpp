/*
 * Builds the text codes of receivables and works out what an overdue title is worth today. The
 * code builders are plain string work: they pad numbers with zeros and join them, without touching
 * the database. The amount routine reads the charging settings, compares the server's date with
 * the due date and adds fine and interest in integer arithmetic, rounding to four decimals at each
 * step and to the cent at the end.
 */
#include "shared/routines/finance/receivable_codes.h"

#include <cmath>

#include <QMap>

#include "platform/core/convert_error.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/parameters/document_routines.h"

namespace tavil::shared {

using platform::Currency;
using platform::RoundingMode;
using platform::TDateTime;

QString MontaDocumentoConta(int numero, const QString &modelo, const QString &serie, const QString &origem)
{
    return MontaDocumentoTitulo(numero, modelo, serie, origem);
}

QString DocumentoPendenciaConsignado(int idPedido)
{
    // The width of 6 is a minimum: order 1234567 is not cut and gives "C1234567-01".
    return QStringLiteral("C%1-01").arg(idPedido, 6, 10, QLatin1Char('0'));
}

QString ReferenciaPendenciaConsignado(int idContaReceber, const QString &documento)
{
    // The padding fills short numbers and `right(4)` cuts long ones, so 57 gives "0057" and 12345
    // gives "2345"; the reference always has 17 characters.
    const QString conta = QStringLiteral("%1").arg(idContaReceber, 4, 10, QLatin1Char('0'));
    return QStringLiteral("D") + conta.right(4) + (QStringLiteral("000000000000") + documento).right(12);
}

namespace {

qint64 numeroOuZero(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString comZeros(qint64 numero, int largura)
{
    // A number wider than `largura` stays whole, which makes the code longer instead of losing
    // digits.
    return QString::number(numero).rightJustified(largura, QLatin1Char('0'));
}

// The charging settings; for each key the first row read counts, a missing key is empty.
QMap<QString, QString> leParametrosCobranca(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select INFORMACAO, CONTEUDO from TB_PARAMETRO where INFORMACAO in "
                                         "('PERC_MULTA', 'TIPO_JUROS', 'DIAS_CARENCIA', 'PERC_JUROS')"));
    QMap<QString, QString> valores;
    for (q.open(); !q.eof(); q.next()) {
        const QString chave = q.field(0).asString();
        if (!valores.contains(chave))
            valores.insert(chave, q.field(1).asString());
    }
    return valores;
}

Currency percentual(const QString &texto)
{
    // The leading "0" lets a missing or empty setting read as zero instead of failing the
    // conversion.
    return platform::StrToCurr(QStringLiteral("0") + texto.trimmed());
}

// value x percent / 100, kept to four decimals.
Currency aplicaPercentual(Currency valor, Currency percentual)
{
    // Both raw values carry the scale, so one scale is divided out along with the 100: 200.00 at
    // 2% is 2000000 x 20000 / 1000000 = 40000, that is 4.00. The 128-bit product keeps large
    // amounts from overflowing.
    return Currency::fromRaw(platform::roundedQuotient(
        __int128(valor.raw()) * percentual.raw(), __int128(100) * Currency::Scale, RoundingMode::HalfEven));
}

} // namespace

QString DocumentoContaReceberCupom(int idFormaPagamento, int idImpressora, const QString &sequenciaImpressora,
                                   const QString &numeroCupom)
{
    return (idFormaPagamento == 4 ? QStringLiteral("T") : QStringLiteral("E")) + comZeros(idImpressora, 2) +
           comZeros(numeroOuZero(sequenciaImpressora), 2) + comZeros(numeroOuZero(numeroCupom), 10);
}

Currency ValorAtualizadoComJuros(int idCliente, TDateTime vencimento, Currency valor,
                                 platform::db::Connection *conexao)
{
    Q_UNUSED(idCliente);
    platform::db::Connection &c = ConexaoOuPrincipal(conexao);
    const QMap<QString, QString> parametros = leParametrosCobranca(c);
    const Currency multa = percentual(parametros.value(QStringLiteral("PERC_MULTA")));
    const Currency juros = percentual(parametros.value(QStringLiteral("PERC_JUROS")));
    const int carencia =
        platform::StrToInt(QStringLiteral("0") + parametros.value(QStringLiteral("DIAS_CARENCIA")).trimmed());
    const bool simples = parametros.value(QStringLiteral("TIPO_JUROS")).startsWith(QLatin1Char('S'));

    const TDateTime hoje = LeDataHoraServidor(&c, QLatin1Char('D'));
    // With 5 grace days, 5 days late still returns the amount unchanged; on the 6th day all 6 days
    // are charged, not just the one past the grace.
    if ((hoje - vencimento) - carencia <= 0)
        return valor;

    const Currency valorMulta = multa > Currency() ? aplicaPercentual(valor, multa) : Currency();
    const double dias = hoje - vencimento;
    Currency resultado;
    if (simples) {
        const Currency jurosDoPeriodo = aplicaPercentual(valor.multiplied(Currency::fromDouble(dias)), juros);
        resultado = valorMulta + valor + jurosDoPeriodo;
    } else {
        Currency composto = valor;
        const auto diasInteiros = static_cast<long long>(std::trunc(dias));
        // The factor is 100% plus the daily rate. At 1% a day, 100.00 becomes 101.00 and then
        // 102.01, each day rounded before the next one starts.
        const __int128 fator = __int128(100) * Currency::Scale + juros.raw();
        for (long long i = 0; i < diasInteiros; ++i)
            composto = Currency::fromRaw(platform::roundedQuotient(
                __int128(composto.raw()) * fator, __int128(100) * Currency::Scale, RoundingMode::HalfEven));
        resultado = composto != valor ? valorMulta + composto : valor;
    }
    return resultado.rounded(2, RoundingMode::HalfAwayFromZero);
}

} // namespace tavil::shared
