// The CliSiTef answer: its stored fields and their mapping to the answer's properties.
#include <cmath>

#include <QDate>
#include <QTime>

#include "platform/core/cp1252.h"
#include "shared/payments/tef/tef_clisitef.h"

namespace tavil::shared::tef {

namespace {

// Fields for which GravaInformacao numbers the occurrences from 1 instead of storing them under
// sequence 0. Fields 608 to 610 stay outside the two ranges: 609 and 610 carry totals for the
// whole answer, not values of one title.
bool Repetido(int campo)
{
    return campo == 141 || campo == 142 || (campo >= 600 && campo <= 607) || (campo >= 611 && campo <= 624);
}

// Drops separators, so "2024-01-31 15:45:00" becomes "20240131154500" and TimeStamp can cut it at
// fixed positions.
QString SoDigitos(const QString &t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

// "YYYYMMDDHHNNSS" (the library's time stamps), or the file's "DDMMHHNNSS".
TDateTime TimeStamp(const QString &valor)
{
    const QString d = SoDigitos(valor);
    // Fourteen or more digits are read as year first: "20240131154500" gives 31 January 2024,
    // 15:45:00, and digits past the fourteenth are ignored. An impossible date or time yields a
    // default TDateTime and does not fall through to the short form.
    if (d.size() >= 14) {
        const QDate data(d.mid(0, 4).toInt(), d.mid(4, 2).toInt(), d.mid(6, 2).toInt());
        const QTime hora(d.mid(8, 2).toInt(), d.mid(10, 2).toInt(), d.mid(12, 2).toInt());
        if (data.isValid() && hora.isValid())
            return TDateTime::fromDateTime(data, hora);
        return TDateTime();
    }
    // The short form gets the text as it came, not the digits filtered above.
    TFscTEFInformacao i;
    i.SetAsString(valor);
    return i.AsTimeStampSQL();
}

// Rounds to 2 decimals by the ABNT NBR 5891 rule: a dropped part of exactly half rounds to the even digit.
// An equal part of the total in cents, rounded as ABNT rounds: to the nearest cent, an exact half to the even
// cent.
Currency ParteABNT(Currency total, int partes)
{
    // Raw units in one cent. Dividing by `partes` times this value gives whole cents, and
    // multiplying by it again returns to raw units.
    const std::int64_t centavo = Currency::Scale / 100;
    // The division is done in one step so that rounding happens once: 100.00 in 3 gives 33.33,
    // while 0.25 in 2 is 12.5 cents and gives 0.12. The 128-bit operands keep the divisor's
    // product from overflowing. `partes` must not be zero; the caller tests QtdParcelas first.
    return Currency::fromRaw(platform::roundedQuotient(__int128(total.raw()), __int128(partes) * centavo,
                                                       platform::RoundingMode::HalfEven) *
                             centavo);
}

} // namespace

TFscTEFDRespCliSiTef::TFscTEFDRespCliSiTef()
{
    TipoGP = gpCliSiTef;
    Clear();
}

// Turns text into plain ASCII for storage: a Windows-1252 byte below 32 or above 127 becomes "\x"
// and two hexadecimal digits, so a line feed is stored as "\x0A" and "ç" as "\xE7". Line breaks
// inside a receipt therefore never reach the stored line as such. Decodifica is the reverse.
QString TFscTEFDRespCliSiTef::Codifica(const QString &texto)
{
    QString r;
    for (const char b : platform::toCp1252(texto)) {
        // Where char is signed, bytes from 128 up would be negative and would not format as two
        // digits without this cast.
        const auto u = static_cast<unsigned char>(b);
        // toUpper applies to the digits alone; the "x" stays lower case, which is the form
        // Decodifica looks for.
        if (u < 32 || u > 127)
            r += QStringLiteral("\\x") + QStringLiteral("%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            r += QLatin1Char(char(u));
    }
    return r;
}

// Rebuilds the Windows-1252 bytes first and converts them to text at the end. A backslash that
// does not start a complete "\x" with two valid hexadecimal digits is copied unchanged.
QString TFscTEFDRespCliSiTef::Decodifica(const QString &texto)
{
    QByteArray bytes;
    const QByteArray l = texto.toLatin1();
    for (int i = 0; i < l.size(); ++i) {
        if (l[i] == '\\' && i + 3 < l.size() && l[i + 1] == 'x') {
            bool ok = false;
            const int v = QByteArray(l.constData() + i + 2, 2).toInt(&ok, 16);
            if (ok) {
                bytes += char(v);
                // Three here and one from the loop step past the four characters of the escape.
                i += 3;
                continue;
            }
        }
        bytes += l[i];
    }
    return platform::fromCp1252(bytes);
}

// Stores one field encoded; the properties change only when ConteudoToProperty runs. A repeated
// field takes the first sequence from 1 up whose stored text is blank, so a third 601 after two
// filled ones goes to sequence 3.
void TFscTEFDRespCliSiTef::GravaInformacao(int identificacao, const QString &informacao)
{
    int sequencia = 0;
    if (Repetido(identificacao)) {
        sequencia = 1;
        while (!Conteudo.LeInformacao(identificacao, sequencia).AsString().trimmed().isEmpty())
            ++sequencia;
    }
    Conteudo.GravaInformacao(identificacao, sequencia, Codifica(informacao));
}

// Reads a field back as decoded text; a line that is not there gives a null QString, which callers
// treat as empty.
QString TFscTEFDRespCliSiTef::Valor(int identificacao, int sequencia) const
{
    if (!Conteudo.TemLinha(identificacao, sequencia))
        return QString();
    return Decodifica(Conteudo.LeInformacao(identificacao, sequencia).AsString());
}

// Rebuilds the properties from the stored lines in one pass, then derives success, receipt length
// and instalments from the result. The total, flags and receipts are reset first so that a second
// call does not add amounts twice. Most scalar properties are not reset here and keep their
// earlier value when their field is absent.
void TFscTEFDRespCliSiTef::ConteudoToProperty()
{
    ValorTotal = Currency();
    ValorRecusado.clear();
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    Debito = Credito = Voucher = Digitado = false;
    // Splits a receipt at CR LF, CR or LF. CR LF must be replaced first, or one break would count
    // as two. Blank lines at the end are dropped but inner ones kept, and an empty text gives an
    // empty list, which matters for the line count below.
    auto linhas = [](const QString &texto) {
        QString t = texto;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList r = t.split(QLatin1Char('\n'));
        while (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    };
    for (int n = 0; n < Conteudo.Count(); ++n) {
        const TFscTEFLinha linhaLida = Conteudo.Linha(n);
        TFscTEFLinha linha;
        linha.Identificacao = linhaLida.Identificacao;
        linha.Sequencia = linhaLida.Sequencia;
        // The cases work on a decoded copy, leaving the stored line in its encoded form.
        const QString s = Decodifica(linhaLida.Informacao.AsString());
        linha.Informacao.SetAsString(s);
        const TFscTEFInformacao &v = linha.Informacao;
        const int seq = linha.Sequencia;
        switch (linha.Identificacao) {
        case 29:
            Digitado = s == QLatin1String("True");
            break;
        case 100: {
            ModalidadePagto = s;
            // The first two characters choose the card kind and the next two the payment form:
            // "0203" sets Credito, parcADM and opParcelado. ParceladoPor is left as it was for
            // forms other than "02" and "03".
            const QString d = s.left(2), p = s.mid(2, 2);
            Debito = d == QLatin1String("01");
            Credito = d == QLatin1String("02");
            Voucher = d == QLatin1String("03");
            if (p == QLatin1String("02"))
                ParceladoPor = parcLoja;
            else if (p == QLatin1String("03"))
                ParceladoPor = parcADM;
            // A text shorter than four characters matches none of the forms and ends as opOutras.
            if (p == QLatin1String("00"))
                TipoOperacao = opAvista;
            else if (p == QLatin1String("01"))
                TipoOperacao = opPreDatado;
            else if (p == QLatin1String("02") || p == QLatin1String("03"))
                TipoOperacao = opParcelado;
            else
                TipoOperacao = opOutras;
            break;
        }
        case 101:
            ModalidadePagtoExtenso = s;
            break;
        case 102:
            ModalidadePagtoDescrita = s;
            break;
        case 105:
            DataHoraTransacaoComprovante = TimeStamp(s);
            DataHoraTransacaoHost = DataHoraTransacaoComprovante;
            DataHoraTransacaoLocal = DataHoraTransacaoComprovante;
            break;
        case 106:
            IdCarteiraDigital = s;
            break;
        case 107:
            NomeCarteiraDigital = s;
            break;
        case 120:
            Autenticacao = s;
            break;
        case 121:
            ImagemComprovante1aVia = linhas(s);
            break;
        case 122:
            ImagemComprovante2aVia = linhas(s);
            break;
        case 123:
            TipoTransacao = v.AsInteger();
            break;
        case 130:
            Saque = ValorDaLinha(linha);
            // The withdrawal raises the total, as the discount in field 4029 lowers it; the
            // instalments are split from the resulting sum.
            ValorTotal += Saque;
            break;
        case 131:
            Instituicao = s;
            break;
        case 132:
            CodigoBandeiraPadrao = s;
            break;
        case 133:
            NSU_TEF = s;
            break;
        case 134:
            NSU = s;
            break;
        case 135:
            CodigoAutorizacaoTransacao = s;
            break;
        case 136:
            BIN = s;
            break;
        case 139:
            ValorEntradaCDC = ValorDaLinha(linha);
            break;
        case 140:
            DataEntradaCDC = v.AsDate();
            break;
        case 156:
            Rede = s;
            break;
        case 157:
            Estabelecimento = s;
            break;
        case 158:
            CodigoRedeAutorizada = s;
            break;
        case 161:
            IdPagamento = v.AsInteger();
            break;
        case 501:
            TipoPessoa = v.AsInteger() == 0 ? QLatin1Char('J') : QLatin1Char('F');
            break;
        case 502:
            DocumentoPessoa = s;
            break;
        case 504:
            TaxaServico = ValorDaLinha(linha);
            break;
        // Both fields set the same count, so the one later in Conteudo wins.
        case 505:
        case 511:
            QtdParcelas = v.AsInteger();
            break;
        case 506:
            DataPreDatado = v.AsDate();
            break;
        case 515:
            DataHoraTransacaoCancelada = v.AsDate();
            break;
        case 516:
            NSUTransacaoCancelada = s;
            break;
        case 527:
            DataVencimento = v.AsDate();
            break;
        case 584:
            QRCode = s;
            break;
        case 589:
            CodigoOperadoraCelular = s;
            break;
        case 590:
            NomeOperadoraCelular = s;
            break;
        case 591:
            ValorRecargaCelular = ValorDaLinha(linha);
            break;
        case 592:
            NumeroRecargaCelular = s;
            break;
        case 607: {
            // Sequence 1 starts a new list, so running the mapping again does not duplicate the
            // titles.
            if (seq == 1)
                CorrespBancarios.Itens.clear();
            TFscTEFRespCB cb;
            // Field 607 triggers the building of a title; its other values are fetched by the same
            // sequence number, so their position in Conteudo does not matter. A missing one
            // arrives as empty text.
            auto le = [this, seq](int campo) {
                TFscTEFInformacao i;
                i.SetAsString(Valor(campo, seq));
                return i;
            };
            cb.DataVencimento = le(600).AsDate();
            // `le` returns the value without its field number, so the key for 601 and this
            // sequence is passed beside it.
            cb.ValorPago = ValorDaLinha(le(601), MontaChaveLinhaTEF(601, seq));
            cb.ValorOriginal = ValorDaLinha(le(602), MontaChaveLinhaTEF(602, seq));
            cb.Acrescimo = ValorDaLinha(le(603), MontaChaveLinhaTEF(603, seq));
            cb.Desconto = ValorDaLinha(le(604), MontaChaveLinhaTEF(604, seq));
            cb.DataPagamento = le(605).AsDate();
            cb.NSUTransacaoCB = le(611).AsString();
            cb.TipoDocumento = le(612).AsInteger();
            cb.NSUCancelamento = le(623).AsString();
            cb.Documento = le(624).AsString();
            CorrespBancarios.Itens.push_back(cb);
            break;
        }
        case 609:
            CorrespBancarios.TotalTitulos = ValorDaLinha(linha);
            break;
        case 610:
            CorrespBancarios.TotalTitulosNaoPago = ValorDaLinha(linha);
            break;
        case 613:
            CMC7 = s;
            // Takes characters 21 to 26; a shorter reading leaves Cheque partial or empty.
            Cheque = s.mid(20, 6);
            break;
        case 626:
            Banco = s;
            break;
        case 627:
            Agencia = s;
            break;
        case 628:
            AgenciaDC = s;
            break;
        case 629:
            Conta = s;
            break;
        case 630:
            ContaDC = s;
            break;
        case 950:
            NFCeSAT.CNPJCredenciadora = s;
            break;
        case 951:
            NFCeSAT.Bandeira = s;
            break;
        case 952:
            NFCeSAT.Autorizacao = s;
            break;
        case 953:
            NFCeSAT.CodCredenciadora = s;
            break;
        case 1002:
            NFCeSAT.DataExpiracao = s;
            break;
        case 1003:
            NFCeSAT.DonoCartao = s;
            break;
        case 1190:
            NFCeSAT.UltimosQuatroDigitos = s;
            break;
        case 4029:
            Desconto = ValorDaLinha(linha);
            ValorTotal -= Desconto;
            break;
        case 4153:
            CodigoPSP = s;
            break;
        default:
            ProcessarTipoInterno(linha);
            break;
        }
    }
    Recusa.clear();
    // Runs before QtdParcelas drives the instalment loop.
    RecusaParcelasAlemDoMaximo();
    QtdLinhasComprovante = int(std::max(ImagemComprovante1aVia.size(), ImagemComprovante2aVia.size()));
    // A receipt with at least one line asks for confirmation and is also enough for Sucesso, even
    // when NSU_TEF is empty.
    Confirmar = QtdLinhasComprovante > 0;
    Sucesso = !NSU_TEF.isEmpty() || Confirmar;

    // instalments; the last takes what the earlier ones left of the total
    Parcelas.clear();
    if (QtdParcelas > 0) {
        const Currency parte = ParteABNT(ValorTotal, QtdParcelas);
        // Running sum of the instalments fixed so far, whether their amounts came from the answer
        // or from the equal part.
        Currency dados;
        for (int i = 1; i <= QtdParcelas; ++i) {
            TFscTEFRespParcela p;
            TFscTEFInformacao data, valor;
            if (i == 1) {
                data.SetAsString(Valor(140));
                valor.SetAsString(Valor(524));
                p.Vencimento = data.AsDate();
            } else {
                data.SetAsString(Valor(140, i));
                valor.SetAsString(Valor(525, i));
                TFscTEFInformacao dias;
                dias.SetAsString(Valor(508, i));
                p.Vencimento = data.AsDate();
                // Days are added only to a date that was given. Added to an empty one, 30 days
                // would make it positive and the fallback below would be skipped.
                if (p.Vencimento.value() > 0)
                    p.Vencimento = p.Vencimento + dias.AsInteger();
            }
            p.Valor = ValorDaLinha(valor, MontaChaveLinhaTEF(i == 1 ? 524 : 525, i));
            if (p.NSUParcela.isEmpty())
                p.NSUParcela = NSU;
            // Without a date, instalments fall due 30 days apart from the host's time: for 1
            // March, the second is due on 30 April.
            if (p.Vencimento.value() <= 0)
                p.Vencimento = DataHoraTransacaoHost + 30.0 * i;
            // An amount from the answer is kept if positive. Otherwise the equal part is used, and
            // the last instalment absorbs the rounding: 100.00 in 3 gives 33.33, 33.33 and 33.34.
            if (p.Valor <= Currency())
                p.Valor = i == QtdParcelas ? ArredondaTEF(ValorTotal - dados) : parte;
            dados = ArredondaTEF(dados + p.Valor);
            Parcelas.push_back(p);
        }
    }
    // Comes last because the instalment loop above still reads amounts through ValorDaLinha.
    RecusaValorDaLinha();
}

} // namespace tavil::shared::tef
