/*
 * Turns the text of a cheque's magnetic band into cheque data, and cheque data into the texts of
 * its drawing. AplicaBanda cuts the band, checks it, looks the bank up and writes to the cheque
 * only once everything has passed, so a refused band leaves the cheque as it was. DesenhaCheque
 * reads the same record and finds the bank code again through the id stored there.
 */
#include "shared/routines/finance/cheque_band.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/dates.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

// Both ends are included and count from 1: positions 9 to 11 become mid(8, 3). Past the end of the
// digits the result is shorter or empty, not an error.
QString posicoes(const QString &d, int de, int ate)
{
    return d.mid(de - 1, ate - de + 1);
}

} // namespace

// Cuts without validating, so a short band gives partial fields; AplicaBanda validates the digits
// before it uses them.
TBandaCMC7 LeBandaCMC7(const QString &linha)
{
    TBandaCMC7 b;
    b.digitos = ApenasNumeros(linha);
    const QString &d = b.digitos;
    b.banco = posicoes(d, 1, 3);
    b.agencia = posicoes(d, 4, 7);
    b.compensacao = posicoes(d, 9, 11);
    b.numero = posicoes(d, 12, 17);
    if (b.banco == QLatin1String("001") || b.banco == QLatin1String("033"))
        b.conta = posicoes(d, 22, 29);
    else if (b.banco == QLatin1String("341"))
        b.conta = posicoes(d, 24, 29);
    else if (b.banco == QLatin1String("104"))
        b.conta = posicoes(d, 21, 29);
    else
        b.conta = posicoes(d, 20, 29);
    return b;
}

// The comparison is exact, so callers pass the band reduced to digits, the form AplicaBanda stores
// in the cheque.
bool ChequeJaCadastrado(Connection &conexao, const QString &cmc7)
{
    Query q(conexao, QStringLiteral("select first 1 1 from TB_CTAREC_CHEQUE where CMC7 = :C"));
    q.param(QStringLiteral("C")).setString(cmc7);
    q.open();
    return !q.eof();
}

int IdBancoDoCodigo(Connection &conexao, const QString &codigo)
{
    // When several banks share a code, the lowest ID_BANCO wins, which keeps the answer the same
    // from call to call.
    Query q(conexao, QStringLiteral("select first 1 ID_BANCO from TB_BANCO_SIS where trim(COD_BANCO) = :C "
                                    "order by ID_BANCO"));
    q.param(QStringLiteral("C")).setString(codigo.trimmed());
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

bool AplicaBanda(Connection &conexao, const QString &texto, bool novo, TChequePre &cheque,
                 const QStringList &tomadas, const QString &msgJaCadastrado, MessageKind tipoBandaRecusada)
{
    const TBandaCMC7 b = LeBandaCMC7(texto);
    if (b.digitos.isEmpty()) {
        MostraMensagem(kBandaNaoInformada, tipoBandaRecusada);
        return false;
    }
    if (!ValidaCMC7(b.digitos)) {
        MostraMensagem(kBandaInvalida, tipoBandaRecusada);
        return false;
    }
    // An edited cheque skips the table test, since its own band would be found there. `tomadas` is
    // tested in both cases, so a list that holds the edited cheque's own band gets it refused.
    if ((novo && ChequeJaCadastrado(conexao, b.digitos)) || tomadas.contains(b.digitos)) {
        MostraMensagem(msgJaCadastrado, MessageKind::Information);
        return false;
    }
    const int banco = IdBancoDoCodigo(conexao, b.banco);
    if (banco == 0) {
        MostraMensagem(kBancoNaoExiste, MessageKind::Information);
        return false;
    }
    cheque.cmc7 = b.digitos;
    cheque.compensacao = b.compensacao;
    cheque.idBanco = banco;
    cheque.agencia = b.agencia;
    cheque.conta = b.conta;
    // Leading zeros are lost here: "000123" becomes 123. Six digits fit an int.
    cheque.numero = b.numero.toInt();
    return true;
}

bool HabilitaOKCheque(const QString &cmc7, const QString &valorTexto, const QDate &bomPara)
{
    Currency v;
    QString t = valorTexto.trimmed();
    // Text neither parser accepts counts as zero and keeps OK disabled, as does 0.004, which
    // rounds to zero.
    if (!platform::TryStrToCurr(t, &v) && !Currency::tryParse(t, &v))
        v = Currency();
    return !cmc7.trimmed().isEmpty() && v.rounded(2) > Currency() && bomPara.isValid();
}

TLinhasExtenso LinhasExtenso(Currency valor)
{
    if (valor <= Currency())
        return {};
    // The filler leaves no blank room after the words: 30 characters of text give a first line of
    // text, blank and 25 "x", and a second line of 68 "x". Words beyond 124 characters are cut.
    const QString texto = Extenso(valor) + QLatin1Char(' ') + QString(200, QLatin1Char('x'));
    return {texto.left(56), texto.mid(56, 68)};
}

TDesenhoCheque DesenhaCheque(Connection &conexao, const TChequePre &cheque)
{
    TDesenhoCheque d;
    Query banco(conexao, QStringLiteral("select COD_BANCO from TB_BANCO_SIS where ID_BANCO = :B"));
    banco.param(QStringLiteral("B")).setInteger(cheque.idBanco);
    banco.open();
    Query emitente(conexao, QStringLiteral("select first 1 NOME, CIDADE from V_EMITENTE"));
    emitente.open();
    // Both rows are needed; `preenchido` stays false otherwise, which tells an empty drawing from
    // a filled one.
    if (banco.eof() || emitente.eof())
        return d;
    d.preenchido = true;
    d.compensacao = cheque.compensacao;
    d.banco = banco.field(0).asString().trimmed();
    d.agencia = cheque.agencia;
    d.conta = cheque.conta;
    d.numero = cheque.numero > 0 ? QString::number(cheque.numero) : QString();
    d.banda = cheque.cmc7.isEmpty() ? QStringLiteral("000000000000000000000000000000") : cheque.cmc7;
    d.favorecido = emitente.field(0).asString();
    d.cidade = emitente.field(1).asString();
    const QDate dia = cheque.emissao.isValid() ? cheque.emissao : QDate::currentDate();
    d.dia = QString::number(dia.day());
    d.mes = NomeMes(dia.month());
    d.ano = QString::number(dia.year());
    d.valor = platform::FormatFloat(QStringLiteral("#,##0.00"), cheque.valor);
    d.extenso = LinhasExtenso(cheque.valor);
    d.cpfCnpj = QStringLiteral("CNPJ/CPF: ") + cheque.cpfCnpj;
    d.bomPara =
        QStringLiteral("Bom para: ") +
        (cheque.bomPara.isValid() ? cheque.bomPara.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    return d;
}

} // namespace tavil::shared
