/*
 * Defines the datasets that receipt layouts bind to and turns raw values into printed text. The
 * constructor fixes each dataset's name and columns; fillers then add rows, Aplica hands the same
 * datasets to a report, and Limpa empties them for the next receipt. The text functions keep no
 * state between calls, apart from the constant payment tables built on first use.
 */
#include "pos/nfce/receipts/cupom_dados.h"

#include "platform/core/format.h"
#include "platform/report/report_definition.h"

namespace tavil::pos {

using fiscal::TCampoDanfe;
using fiscal::TDanfeDataSet;
using fiscal::TTipoCampoDanfe;

namespace {

constexpr auto T = TTipoCampoDanfe::Texto;
constexpr auto F = TTipoCampoDanfe::Float;
constexpr auto I = TTipoCampoDanfe::Inteiro;
constexpr auto M = TTipoCampoDanfe::Texto; // memo: a text without a size limit

// Builds a named dataset with its columns already defined, so that fillers only have to add rows.
std::shared_ptr<TDanfeDataSet> conjunto(const char *nome, std::vector<TCampoDanfe> campos)
{
    auto d = std::make_shared<TDanfeDataSet>(QString::fromLatin1(nome));
    d->DefineCampos(std::move(campos));
    return d;
}

TCampoDanfe c(const char *nome, TTipoCampoDanfe tipo, int tamanho = 0)
{
    return TCampoDanfe{QString::fromLatin1(nome), tipo, tamanho};
}

// The address columns shared by emitter and consumer. Only the phone and IE sizes differ: 25 and
// 14 for the emitter, 15 and 18 for the consumer.
std::vector<TCampoDanfe> camposEndereco(int fone, int ie)
{
    return {c("XLgr", T, 60), c("Nro", T, 60),   c("XCpl", T, 60),   c("XBairro", T, 60),
            c("CMun", T, 7),  c("XMun", T, 60),  c("UF", T, 2),      c("CEP", T, 9),
            c("CPais", T, 4), c("XPais", T, 60), c("Fone", T, fone), c("IE", T, ie)};
}

} // namespace

// Dataset and column names are a contract with the layouts, which refer to them as text such as
// "Emitente.XNome". The compiler does not notice a renamed column, so change both sides together.
TDadosCupom::TDadosCupom()
{
    auto emitente = std::vector<TCampoDanfe>{c("CNPJ", T, 18), c("XNome", T, 60), c("XFant", T, 60)};
    for (TCampoDanfe &e : camposEndereco(25, 14))
        emitente.push_back(e);
    emitente.push_back(c("IM", T, 15));
    Emitente = conjunto("Emitente", emitente);
    DadosProdutos = conjunto("DadosProdutos",
                             {c("ChaveNFe", T, 50), c("CProd", T, 60), c("XProd", T, 1000), c("UCom", T, 6),
                              c("QCom", F), c("VUnCom", F), c("VProd", F), c("vDesc", F), c("VTotTrib", F),
                              c("VDesp", F), c("nItem", T, 10), c("textItem", M), c("VLiquido", F)});
    Pagamento = conjunto("Pagamento", {c("tPag", T, 50), c("vPag", F)});
    CalculoImposto = conjunto("CalculoImposto", {c("VTotTrib", F), c("VTribPerc", F), c("TOT_TRIB_FED", F),
                                                 c("TOT_TRIB_EST", F), c("TOT_TRIB_MUN", F),
                                                 c("FONTE", T, 50), c("CHAVE", T, 50)});
    Identificacao =
        conjunto("Identificacao",
                 {c("Id", T, 44), c("Chave", T, 70), c("Serie", T, 3), c("NNF", T, 11), c("DEmi", T, 19),
                  c("MensagemFiscal", T, 200), c("Consulta", T, 200), c("InfCpl", M), c("Via", T, 30),
                  c("nserieSAT", T, 20), c("ChaveBarCode", T, 44), c("ChaveCanc", T, 70), c("DCanc", T, 19),
                  c("nserieSATCanc", T, 20), c("ChaveCancBarCode", T, 44)});
    auto consumidor = std::vector<TCampoDanfe>{c("CNPJCPF", T, 18), c("XNome", T, 60)};
    for (TCampoDanfe &e : camposEndereco(15, 18))
        consumidor.push_back(e);
    consumidor.push_back(c("Consumidor", T, 255));
    consumidor.push_back(c("ID_Cliente", I));
    consumidor.push_back(c("Limite", F));
    consumidor.push_back(c("ID_Cashback", I));
    Consumidor = conjunto("Consumidor", consumidor);
    Processamento =
        conjunto("Processamento", {c("Protocolo", T, 500), c("QRCode", T, 2000), c("QRCodeCanc", T, 2000)});
    Totais = conjunto("Totais", {c("Troco", F), c("TotalItens", F), c("TotalSeguro", F), c("TotalFrete", F),
                                 c("TotalOutrasDespesas", F), c("TotalCupom", F), c("TotalDesconto", F),
                                 c("TotalICMSDesonerado", F), c("NumTotalItens", I), c("ValorTotal", F),
                                 c("Acrescimo", F)});
    // The one dataset whose name differs from its member: layouts must bind to "frxDBDSPrazo", not
    // "Prazo".
    Prazo = conjunto("frxDBDSPrazo",
                     {c("Numero", T, 3), c("Documento", T, 30), c("DataCompra", T, 10), c("NumNF", T, 9),
                      c("Serie", T, 3), c("Valor", F), c("ValorTotalPrazo", F), c("Vencimento", T, 10)});
}

void TDadosCupom::Limpa()
{
    // The list holds the addresses of the members, so the loop works on the datasets themselves. A
    // dataset added to the struct must be added here and in Aplica, or it keeps old rows or never
    // reaches the layout.
    for (auto *d : {&Emitente, &DadosProdutos, &Pagamento, &CalculoImposto, &Identificacao, &Consumidor,
                    &Processamento, &Totais, &Prazo})
        (*d)->Limpa();
}

void TDadosCupom::Aplica(platform::report::Report &relatorio) const
{
    for (const auto *d : {&Emitente, &DadosProdutos, &Pagamento, &CalculoImposto, &Identificacao, &Consumidor,
                          &Processamento, &Totais, &Prazo})
        relatorio.setDataSet((*d)->nome(), *d);
}

QString SoDigitos(const QString &texto)
{
    QString r;
    for (const QChar ch : texto) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            r += ch;
    }
    return r;
}

namespace {

// Copies digits into the places marked 9 and puts the other characters of the pattern between
// them. It stops when the digits run out and adds a separator only while a digit is still to come,
// so "1234" in the CPF pattern gives "123.4" and "123" gives "123" with no trailing dot.
QString mascara(const QString &digitos, const char *forma)
{
    QString r;
    qsizetype i = 0;
    for (const char *p = forma; *p; ++p) {
        if (*p == '9') {
            if (i >= digitos.size())
                break;
            r += digitos.at(i++);
        } else if (i < digitos.size()) {
            r += QLatin1Char(*p);
        }
    }
    return r;
}

} // namespace

QString FormataCNPJ(const QString &cnpj)
{
    const QString d = SoDigitos(cnpj);
    // Punctuation is stripped before the length is tested, so a CNPJ is recognised whether it
    // arrives masked or plain.
    if (d.size() == 14)
        return mascara(d, "99.999.999/9999-99");
    return FormataCPF(d);
}

QString FormataCPF(const QString &cpf)
{
    const QString d = SoDigitos(cpf);
    if (d.isEmpty())
        return {};
    return mascara(d, "999.999.999-99");
}

QString ChaveEmGrupos(const QString &chave, const QString &separador)
{
    const QString d = SoDigitos(chave);
    QStringList grupos;
    // The last group is shorter when the digit count is not a multiple of four: "1234567890" gives
    // "1234", "5678" and "90". The separator goes only between groups, and an empty key gives an
    // empty text.
    for (qsizetype i = 0; i < d.size(); i += 4)
        grupos << d.mid(i, 4);
    return grupos.join(separador);
}

QString NumeroNFCe(int numero)
{
    // Zero padding to nine digits comes first, so the cuts at 3 and 6 fall in the same places:
    // 1234 becomes "000001234" and then "000.001.234".
    const QString n = QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
    return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6);
}

// First pads the text with spaces so that the right part ends exactly on a multiple of 57
// characters, then cuts it into lines. The alignment holds only in a font whose characters all
// have the same width.
QString TextoItem(const QString &esquerda, const QString &direita)
{
    const int W = kLarguraTextoItem;
    const qsizetype l = esquerda.size(), d = direita.size();
    QString texto;
    if (l + d <= W) {
        texto = esquerda + QString(W - l - d, QLatin1Char(' ')) + direita;
    } else if (l > W) {
        // q is how much of the last line the left part uses. With 60 characters on the left and 10
        // on the right, q is 3, so 44 spaces are added and the text fills 114 characters, or two
        // lines.
        const qsizetype q = l % W;
        if (d + q > W)
            texto = esquerda + QString(W - q, QLatin1Char(' ')) +
                    QString(std::max<qsizetype>(0, W - d), QLatin1Char(' ')) + direita;
        else
            texto = esquerda + QString(W - q - d, QLatin1Char(' ')) + direita;
    } else {
        // The left part fits on a line, but not together with the right part. With 50 and 20
        // characters, 7 spaces finish the first line and 37 push the right part to the end of the
        // second, again 114 in all.
        texto = esquerda + QString(W - l, QLatin1Char(' ')) +
                QString(std::max<qsizetype>(0, W - d), QLatin1Char(' ')) + direita;
    }
    QString r;
    // The break goes before each piece except the first, so a text of exactly 57 characters gets
    // none.
    for (qsizetype i = 0; i < texto.size(); i += W) {
        if (i > 0)
            r += QLatin1Char('\n');
        r += texto.mid(i, W);
    }
    return r;
}

QString MascaraDecimais(int casas)
{
    // A negative count is treated as zero, which leaves ",0." without decimals.
    return QStringLiteral(",0.") + QString(std::max(casas, 0), QLatin1Char('0'));
}

QString DescricaoItem(const QString &xProd, const QString &infAdProd)
{
    QString descricao = xProd;
    // The replacement comes before the additional text is appended, so semicolons in that text are
    // kept. Trimming below only decides whether there is any text; what is appended keeps its own
    // spaces.
    descricao.replace(QLatin1Char(';'), QLatin1Char('\n'));
    if (!infAdProd.trimmed().isEmpty())
        descricao += QStringLiteral(" (") + infAdProd + QStringLiteral(")");
    return descricao;
}

QString DescricaoPagamentoNFCe(const QString &codigo)
{
    // Codes are matched as exact text, so "1" does not find "01". An unknown code gives an empty
    // description rather than an error.
    static const QMap<QString, QString> t = {
        {"01", "Dinheiro"},
        {"02", "Cheque"},
        {"03", "Cartão Crédito"},
        {"04", "Cartão Débito"},
        {"05", "Crédito Loja"},
        {"10", "Vale Alimentação"},
        {"11", "Vale Refeição"},
        {"12", "Vale Presente"},
        {"13", "Vale Combustível"},
        {"14", "Duplicata Mercantil"},
        {"15", "Boleto Bancário"},
        {"16", "Depósito Bancário"},
        {"17", "Pagamento Instantâneo (PIX)"},
        {"18", "Transf. bancária, Carteira Digital"},
        {"19", "Fidelidade, Créd. Virtual"},
        {"20", "Pagamento Instantâneo (PIX)"},
        {"21", "Crédito em Loja por Devolução"},
        {"22", "Falha de Hardware"},
        {"90", "Sem Pagamento"},
        {"98", "Regime Especial"},
        {"99", "Outros"},
    };
    return t.value(codigo);
}

QString DescricaoPagamentoCFe(const QString &codigo)
{
    // Kept apart from the NFC-e table because the wording differs for some codes, such as 17, 18
    // and 19, and because codes such as 14, 20 and 98 have no entry here.
    static const QMap<QString, QString> t = {
        {"01", "Dinheiro"},
        {"02", "Cheque"},
        {"03", "Cartão Crédito"},
        {"04", "Cartão Débito"},
        {"05", "Crédito Loja"},
        {"10", "Vale Alimentação"},
        {"11", "Vale Refeição"},
        {"12", "Vale Presente"},
        {"13", "Vale Combustível"},
        {"15", "Boleto Bancário"},
        {"16", "Depósito Bancário"},
        {"17", "PIX"},
        {"18", "Transferência Bancária"},
        {"19", "Programa Fidelidade"},
        {"90", "Sem Pagamento"},
        {"99", "Outros"},
    };
    return t.value(codigo);
}

platform::Currency DinheiroLido(const QVariant &valor)
{
    // An invalid QVariant is what LinhasCupom stores for a null column and what a QVariantMap
    // returns for a missing key, so both count as zero.
    return valor.isValid() ? platform::Currency::fromDouble(valor.toDouble()) : platform::Currency();
}

QString Valor2(platform::Currency valor)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), valor);
}

} // namespace tavil::pos
