/*
 * Reads bank return files, already split into lines, and turns their settled titles into documents
 * and values without storing anything. ReconheceRetorno tells the layout from the first line; the
 * reader for that layout checks the line width and the closing record before it touches the
 * details. What differs between banks sits mostly in the rows of Bancos400 and Bancos240, and the
 * caller's TBuscaBoleto links a bank's number to a document. The two CNAB readers also record an
 * occurrence per title record, settled or not, and ResumoRetorno builds its text from these.
 */
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"

#include <algorithm>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/receivables/retorno/bancos_retorno.h"

namespace tavil::backoffice::retorno {

using bankfiles::Campo240;
using bankfiles::Campo400;
using bankfiles::TDado240;
using bankfiles::TDado400;
using bankfiles::TRegistro240;
using bankfiles::TRegistro400;
using platform::Currency;

namespace {

const QString kValorPago = QStringLiteral("valor pago");

// The closing record: without it the file was cut short.
void ConfereFinal(const TArquivoRetorno &a, TCampoFixo tipoRegistro)
{
    // The length is tested first, so last() is not called on an empty list, and a header alone
    // also fails. n doubles as the number of the last line, which the error reports.
    const int n = int(a.linhas.size());
    if (n < 2 || Campo(a.linhas.last(), tipoRegistro) != QLatin1String("9"))
        throw ERetornoInvalido(n, QStringLiteral("arquivo incompleto, falta o registro final."));
}

// 06 settlement, 17 settlement after a write-off or of a title not registered; 02 the confirmed entry
const QStringList kLiquidacoes240 = {"06", "17"};
const QStringList kConfirmacoes240 = {"02"};

// The standard fields a CNAB 240 return is read by.
struct TCampos240
{
    // The positions are looked up in the layout by record and datum, so a change of layout is made
    // there and not here.
    TCampoFixo nomeBanco = Campo240(TRegistro240::HeaderArquivo, TDado240::NomeBanco);
    TCampoFixo codigoArquivo = Campo240(TRegistro240::HeaderArquivo, TDado240::CodigoArquivo);
    TCampoFixo dataArquivo = Campo240(TRegistro240::HeaderArquivo, TDado240::Agora); // its date, then time
    TCampoFixo numeroDocumento = Campo240(TRegistro240::SegmentoT, TDado240::NumeroDocumento);
    TCampoFixo seuNumero = Campo240(TRegistro240::SegmentoT, TDado240::SeuNumero);
    // The last resort of the document: 15 positions of the bank number from its fifth (CAIXA's number).
    TCampoFixo nossoNumero15 = {Campo240(TRegistro240::SegmentoT, TDado240::NossoNumero).Posicao + 4, 15};
    TCampoFixo valorPago = Campo240(TRegistro240::SegmentoU, TDado240::ValorPago);
    TCampoFixo valorLiquido = Campo240(TRegistro240::SegmentoU, TDado240::ValorLiquido);
    TCampoFixo dataOcorrencia = Campo240(TRegistro240::SegmentoU, TDado240::DataOcorrencia);
};
const TCampos240 &Campos240()
{
    // Built on the first call and reused, so the layout look-ups run once and not for every line
    // or file.
    static const TCampos240 c;
    return c;
}

// The standard fields a CNAB 400 return is read by.
struct TCampos400
{
    TCampoFixo tipoHeader = Campo400(TRegistro400::Header, TDado400::TipoRegistro);
    TCampoFixo operacao = Campo400(TRegistro400::Header, TDado400::Operacao);
    TCampoFixo servico = Campo400(TRegistro400::Header, TDado400::Servico);
    // This text and the two other literals below are what the layout prescribes for their fields.
    // ReconheceRetorno compares the header with the first two, LeCnab400 the detail lines with
    // tipoTitulo.
    QString tipoHeader400 = bankfiles::Literal400(TRegistro400::Header, TDado400::TipoRegistro);
    QString cobranca = bankfiles::Literal400(TRegistro400::Header, TDado400::Servico);
    TCampoFixo banco = Campo400(TRegistro400::Header, TDado400::Banco);
    TCampoFixo dataGravacao = Campo400(TRegistro400::Header, TDado400::DataGravacao);
    TCampoFixo tipoTrailer = Campo400(TRegistro400::Trailer, TDado400::TipoRegistro);
    TCampoFixo tipoDetalhe = Campo400(TRegistro400::DetalheRetorno, TDado400::TipoRegistro);
    QString tipoTitulo = bankfiles::Literal400(TRegistro400::DetalheRetorno, TDado400::TipoRegistro);
    TCampoFixo ocorrencia = Campo400(TRegistro400::DetalheRetorno, TDado400::Ocorrencia);
    TCampoFixo valorTitulo = Campo400(TRegistro400::DetalheRetorno, TDado400::ValorTitulo);
    TCampoFixo valorJuros = Campo400(TRegistro400::DetalheRetorno, TDado400::ValorJuros);
    TCampoFixo valorDesconto = Campo400(TRegistro400::DetalheRetorno, TDado400::ValorDesconto);
    TCampoFixo valorAbatimento = Campo400(TRegistro400::DetalheRetorno, TDado400::ValorAbatimento);
    TCampoFixo valorPago = Campo400(TRegistro400::DetalheRetorno, TDado400::ValorPago);
};
const TCampos400 &Campos400()
{
    static const TCampos400 c;
    return c;
}

// The row of the header's bank, else "banco ... não atendido." for the header's line.
template <class TBanco> const TBanco &BancoAtendido(const std::vector<TBanco> &bancos, const QString &codigo)
{
    // The codes must be equal as text, zeros included. The reference returned points into the
    // vector passed, and both readers keep it until they finish, so the table must outlive the
    // call.
    for (const TBanco &b : bancos)
        if (codigo == QLatin1String(b.codigo))
            return b;
    throw ERetornoInvalido(1, QStringLiteral("banco %1 não atendido.").arg(codigo.trimmed()));
}

// Settlements are tested first, so a code present in both lists counts as one. The comparison is
// by text: "6" does not match "06" and ends up as Ignorada, as does any code in neither list.
TClasseOcorrencia classe(const QString &codigo, const QStringList &liquidacoes,
                         const QStringList &confirmacoes)
{
    if (liquidacoes.contains(codigo))
        return TClasseOcorrencia::Liquidacao;
    if (confirmacoes.contains(codigo))
        return TClasseOcorrencia::Confirmacao;
    return TClasseOcorrencia::Ignorada;
}

// A header date: ddmmyy (CNAB 400, the years 2000 on) or ddmmyyyy; invalid when it is not one.
QDate dataCabecalho(const QString &h, TCampoFixo campo)
{
    const QString t = Campo(h, campo);
    if (!SoDigitos(t))
        return {};
    // The field's width chooses the form: 150324 has six positions and gives 15 March 2024, as
    // does 15032024 with eight. Digits that form no date, such as 310224, give an invalid QDate.
    const int ano = campo.Tamanho == 6 ? 2000 + t.mid(4, 2).toInt() : t.mid(4, 4).toInt();
    return QDate(ano, t.mid(2, 2).toInt(), t.left(2).toInt());
}

// "2-4, 7" for the lines 2 to 4 and 7 (each title from its first line to its last, adjacent ones joined).
QString faixas(const std::vector<std::pair<int, int>> &linhas)
{
    // Expects the ranges in ascending order, since it compares each only with the one before. For
    // (2,4), (5,5) and (7,7) the second starts right after the first ends, so the two become 2-5
    // and the result is "2-5, 7".
    QStringList partes;
    for (std::size_t i = 0; i < linhas.size();) {
        std::size_t j = i;
        while (j + 1 < linhas.size() && linhas[j + 1].first == linhas[j].second + 1)
            ++j;
        partes << (linhas[j].second == linhas[i].first
                       ? QString::number(linhas[i].first)
                       : QStringLiteral("%1-%2").arg(linhas[i].first).arg(linhas[j].second));
        i = j + 1;
    }
    return partes.join(QStringLiteral(", "));
}

// The boletos of the document field exactly, of the bank's second field exactly, then those beginning with
// the nosso número; the title takes the document of the first found and the number that found it.
void DocumentoTresFormas(const QString &l, const TBanco400 &banco, const TBuscaBoleto &busca,
                         TTituloRetorno &t)
{
    // Each attempt keeps the text searched apart from the number handed over: the second searches
    // by the alternative field yet delivers the nosso número. Only the third searches by prefix,
    // and it comes last so that an exact match wins. If none succeeds, document and number stay
    // empty and the title is still listed.
    struct Tentativa
    {
        QString busca, entregue;
        bool prefixo;
    } tentativas[] = {{CampoAparado(l, banco.documento), CampoAparado(l, banco.documento), false},
                      {CampoAparado(l, banco.alternativo), CampoAparado(l, banco.nossoNumero), false},
                      {CampoAparado(l, banco.nossoNumero), CampoAparado(l, banco.nossoNumero), true}};
    for (const auto &x : tentativas) {
        if (x.busca.isEmpty())
            continue;
        const QString doc = busca(x.busca, x.prefixo);
        if (!doc.isEmpty()) {
            t.documento = doc;
            t.nossoNumero = x.entregue;
            return;
        }
    }
}

// The title's document as the bank's row reads it.
void Documento400(const QString &l, const TBanco400 &banco, const TBuscaBoleto &busca, TTituloRetorno &t)
{
    // This way of reading fills both fields itself, so it returns before the common reading below;
    // its case in the switch does nothing.
    if (banco.leitura == TDocumento400::BuscaTresFormas) {
        DocumentoTresFormas(l, banco, busca, t);
        return;
    }
    t.documento = CampoAparado(l, banco.documento);
    if (banco.nossoNumero.Tamanho > 0)
        t.nossoNumero = CampoAparado(l, banco.nossoNumero);
    switch (banco.leitura) {
    case TDocumento400::Campo:
    case TDocumento400::BuscaTresFormas:
        break;
    case TDocumento400::OuNossoNumero:
        // Builds the document from the alternative field: 1234502 is split after five characters
        // and becomes 0012345-02.
        if (t.documento.isEmpty()) {
            const QString n = CampoAparado(l, banco.alternativo);
            t.documento = QStringLiteral("00") + n.left(5) + QLatin1Char('-') + n.mid(5, 2);
        }
        break;
    case TDocumento400::OuCampoCEF:
        // The alternative field only replaces an empty document, but the normalisation applies to
        // both.
        if (t.documento.isEmpty())
            t.documento = CampoAparado(l, banco.alternativo);
        t.documento = NormalizaDocumentoCEF(t.documento);
        break;
    case TDocumento400::BuscaNossoNumero:
        // The document field read above stays in force when the number is empty or the search
        // finds nothing.
        if (!t.nossoNumero.isEmpty()) {
            const QString doc = busca(t.nossoNumero, false);
            if (!doc.isEmpty())
                t.documento = doc;
        }
        break;
    }
}

} // namespace

// The tests run from the most specific to the loosest: 400 and 240 need matching header fields,
// while 600 is told by width alone. An empty file or anything else is Outro.
TTipoRetorno ReconheceRetorno(const TArquivoRetorno &a)
{
    if (a.linhas.isEmpty())
        return TTipoRetorno::Outro;
    const QString &h = a.linhas.first();
    const TCampos400 &f400 = Campos400();
    if (LarguraNoLeiaute(h, 400) == 400 && Campo(h, f400.tipoHeader) == f400.tipoHeader400 &&
        Campo(h, f400.operacao) == QLatin1String("2") && Campo(h, f400.servico) == f400.cobranca)
        return TTipoRetorno::Cnab400;
    // A 240 header may be shorter than the full width as long as it reaches codigoArquivo. The
    // width is tested before the fields, so codigoArquivo is not read from a line that ends before
    // it.
    const int largura240 = LarguraNoLeiaute(h, 240);
    const TCampoFixo codigoArquivo = Campos240().codigoArquivo;
    if (largura240 >= codigoArquivo.Posicao && largura240 <= 240 &&
        Campo(h, bankfiles::kTipoRegistro240) == QLatin1String("0") &&
        Campo(h, codigoArquivo) == QLatin1String("2"))
        return TTipoRetorno::Cnab240;
    if (LarguraNoLeiaute(h, 600) == 600)
        return TTipoRetorno::Cartorio;
    return TTipoRetorno::Outro;
}

// Puts a hyphen before the last two characters and strips the leading zeros in front of it:
// 0012302 becomes 00123-02 and then 123-02. A part that is not a number counts as 0, so a single 5
// gives 0-5 and an empty document gives "0-".
QString NormalizaDocumentoCEF(const QString &documento)
{
    QString d = documento;
    if (!d.isEmpty())
        d.insert(d.size() - 2 < 0 ? 0 : d.size() - 2, QLatin1Char('-'));
    const int traco = d.indexOf(QLatin1Char('-'));
    bool ok = false;
    const qlonglong n = d.left(traco).toLongLong(&ok);
    return QString::number(ok ? n : 0) + QLatin1Char('-') + d.mid(traco + 1);
}

// Handles only documents made of digits, commas and hyphens; others return unchanged. Without a
// hyphen, more than ten characters are cut to the last ten: 000001234567890 gives 1234567890. With
// one, the part before it is padded with zeros.
QString NormalizaDocumento240(const QString &documento, const QString &banco)
{
    QString d = documento;
    bool soNumeros = !d.isEmpty();
    for (QChar c : d)
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('-'))
            soNumeros = false;
    const int traco = d.indexOf(QLatin1Char('-'));
    if (soNumeros && traco < 0 && d.size() > 10)
        return d.right(10);
    const auto &bancos = Bancos240();
    const auto linha = std::find_if(bancos.begin(), bancos.end(),
                                    [&](const TBanco240 &b) { return banco == QLatin1String(b.codigo); });
    const bool inalterado = linha != bancos.end() && linha->documentoInalterado;
    // Left as they are: short documents without a hyphen, those of a bank whose row says so, and
    // those beginning with 9 or with seventeen zeros and a 9.
    if (!soNumeros || traco < 0 || inalterado || d.startsWith(QLatin1Char('9')) ||
        d.startsWith(QLatin1String("000000000000000009")))
        return d;
    bool ok = false;
    const qlonglong n = d.left(traco).toLongLong(&ok);
    // A comma before the hyphen makes the conversion fail, and the document is then kept as read.
    if (!ok)
        return d;
    // A document of ten characters gets seven digits before the hyphen, any other length nine:
    // 0001234-01 stays the same, while 123-45 becomes 000000123-45. Padding only adds zeros, so a
    // longer number is not cut.
    return QStringLiteral("%1").arg(n, d.size() == 10 ? 7 : 9, 10, QLatin1Char('0')) + d.mid(traco);
}

// Reads one title per detail line. The width is checked before any field is taken, and the bank
// before the closing record, so a file of an unknown bank is refused for that reason even if it is
// also cut short.
TRetornoBanco LeCnab400(const TArquivoRetorno &a, const TBuscaBoleto &busca)
{
    ConfereLargura(a, 400);
    const TCampos400 &f = Campos400();
    const QString &h = a.linhas.first();
    TRetornoBanco r;
    r.banco = Campo(h, f.banco);
    const TBanco400 &banco = BancoAtendido(Bancos400(), r.banco);
    ConfereFinal(a, f.tipoTrailer);
    r.dataArquivo = dataCabecalho(h, f.dataGravacao);
    r.formaPagamento = QString::fromUtf8(banco.forma);
    r.historico = QString::fromUtf8(banco.historico);
    r.recusaEncerra = banco.recusaEncerra;
    r.perguntaItau = banco.perguntaPorLinha;
    // A field of size 0 means that the bank's row defines none; agencia, and conta below, then
    // stay empty.
    if (banco.agencia.Tamanho > 0)
        r.agencia = Campo(h, banco.agencia);
    if (banco.conta.Tamanho > 0)
        r.conta = Campo(h, banco.conta);
    // the closing record (checked above) is not a detail line
    for (int i = 1; i + 1 < a.linhas.size(); ++i) {
        const QString &l = a.linhas[i];
        // Lines are counted from 1 in errors and in the summary, while i counts from 0.
        const int numero = i + 1;
        const QString codigo = Campo(l, f.ocorrencia);
        // For banks marked soTransacao, a line whose record type is not that of a title is ignored
        // whatever stands in its occurrence field. It is still recorded, so the summary counts it.
        const TClasseOcorrencia c = banco.soTransacao && Campo(l, f.tipoDetalhe) != f.tipoTitulo
                                        ? TClasseOcorrencia::Ignorada
                                        : classe(codigo, banco.liquidacoes, banco.confirmacoes);
        r.ocorrencias.push_back({numero, codigo, c});
        if (c != TClasseOcorrencia::Liquidacao)
            continue;
        TTituloRetorno t;
        t.linha = numero;
        // These banks' paid value is worked out from its parts: a title of 100.00 with 2.50 of
        // interest, 5.00 of discount and 1.00 of rebate gives 96.50.
        if (banco.valorComposto)
            t.valor = ValorCentavos(l, f.valorTitulo, numero, QStringLiteral("valor do título")) +
                      ValorCentavos(l, f.valorJuros, numero, QStringLiteral("valor de juros")) -
                      ValorCentavos(l, f.valorDesconto, numero, QStringLiteral("valor de desconto")) -
                      ValorCentavos(l, f.valorAbatimento, numero, QStringLiteral("valor de abatimento"));
        else
            t.valor = ValorCentavos(l, f.valorPago, numero, kValorPago);
        Documento400(l, banco, busca, t);
        r.titulos.push_back(t);
    }
    return r;
}

// A title is spread over two lines: segment T brings the occurrence and the document, the
// following U the value and the date. consideraValorPago chooses which of the U segment's two
// values is used.
TRetornoBanco LeCnab240(const TArquivoRetorno &a, const TBuscaBoleto &busca, bool consideraValorPago)
{
    ConfereLargura(a, 240);
    const TCampos240 &f = Campos240();
    const QString &h = a.linhas.first();
    TRetornoBanco r;
    r.banco = Campo(h, bankfiles::kBanco240);
    const TBanco240 *banco = &BancoAtendido(Bancos240(), r.banco);
    ConfereFinal(a, bankfiles::kTipoRegistro240);
    r.dataArquivo = dataCabecalho(h, f.dataArquivo);
    // A bank without its own payment form leaves both texts empty, and the result then carries
    // only the name read from the header.
    if (banco->forma) {
        r.formaPagamento = QString::fromUtf8(banco->forma);
        r.historico = QString::fromUtf8(banco->historico);
    }
    r.nomeBanco = CampoAparado(h, f.nomeBanco);
    // Carried from a T line to its U line, so they have to live outside the loop.
    QString documento, nossoNumero;
    for (int i = 1; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas[i];
        const int numero = i + 1;
        const QString segmento = Campo(l, bankfiles::kSegmento240);
        const QString ocorrencia = Campo(l, bankfiles::kMovimento240);
        if (segmento == QLatin1String("T")) {
            const TClasseOcorrencia c = classe(ocorrencia, kLiquidacoes240, kConfirmacoes240);
            r.ocorrencias.push_back({numero, ocorrencia, c});
            // Code 03 is in neither list, so the title is classed as Ignorada and also named among
            // the rejected ones.
            if (ocorrencia == QLatin1String("03"))
                r.rejeitados << QStringLiteral("Documento rejeitado: ") + CampoAparado(l, f.numeroDocumento);
            if (c != TClasseOcorrencia::Liquidacao)
                continue;
            // Cleared for each settled title, so that a bank without this field does not pass on
            // an earlier number.
            nossoNumero.clear();
            if (banco->nossoNumero.Tamanho > 0) {
                const QString n = Campo(l, banco->nossoNumero);
                // The cut comes before the trimming, so blanks at the end count as positions: with
                // 5 as the limit, 00012345 gives 12345, but 12345 followed by two blanks gives
                // only 345.
                nossoNumero =
                    (banco->ultimosNossoNumero > 0 ? n.right(banco->ultimosNossoNumero) : n).trimmed();
            }
            // i is 2 on the third line of the file, so the question is raised only when a settled
            // title's T segment stands there.
            if (banco->perguntaData && i == 2)
                r.perguntaData = true;
            // The document is sought in a fixed order: the boleto found by the nosso número, then
            // seuNumero, then numeroDocumento, then part of the bank's number. Each step runs only
            // if the ones before gave nothing usable.
            documento.clear();
            if (!nossoNumero.isEmpty())
                documento = busca(nossoNumero, false);
            if (documento.isEmpty()) {
                documento = CampoAparado(l, f.seuNumero);
                // Turns 12345 01 into 12345-01, the form with a hyphen that the normalisation
                // below works on.
                if (banco->tracosNoDocumento && !documento.contains(QLatin1Char('-')))
                    documento.replace(QLatin1Char(' '), QLatin1Char('-'));
            }
            // A field filled with exactly fifteen zeros counts as empty and lets the next source
            // be tried.
            const QString zeros(15, QLatin1Char('0'));
            if (documento.isEmpty() || documento == zeros)
                documento = CampoAparado(l, f.numeroDocumento);
            if (documento.isEmpty() || documento == zeros)
                documento = CampoAparado(l, f.nossoNumero15);
            documento = NormalizaDocumento240(documento, r.banco);
        } else if (segmento == QLatin1String("U")) {
            // Closes the latest occurrence only while it is open, so a further U segment does not
            // extend it.
            if (!r.ocorrencias.empty() && r.ocorrencias.back().ultimaLinha == 0)
                r.ocorrencias.back().ultimaLinha = numero; // the title's lines run from its T to its U
            // The U segment must carry a settlement code too, and a document must be waiting from
            // a T segment; otherwise no title comes out of it.
            if (kLiquidacoes240.contains(ocorrencia) && !documento.isEmpty()) {
                TTituloRetorno t;
                t.linha = numero;
                t.documento = documento;
                t.nossoNumero = nossoNumero;
                t.valor = consideraValorPago
                              ? ValorCentavos(l, f.valorPago, numero, kValorPago)
                              : ValorCentavos(l, f.valorLiquido, numero, QStringLiteral("valor líquido"));
                if (banco->leDataPagamento) {
                    const QDate d =
                        DataDdMmAaaa(l, f.dataOcorrencia, numero, QStringLiteral("data de pagamento"), true);
                    // The title keeps the date as the file's raw text; the parsed date serves only
                    // to tell whether there is a valid one.
                    t.dataArquivo = d.isValid() ? Campo(l, f.dataOcorrencia) : QString();
                }
                if (banco->bancoBrasil) {
                    t.dataPagamento = t.dataArquivo;
                    t.bancoBrasil = true;
                }
                r.titulos.push_back(t);
            }
            // Used up by this U segment, so another U without a new T cannot produce the same
            // title twice.
            documento.clear();
        }
    }
    return r;
}

std::vector<TCodigosBanco> CodigosCnab400()
{
    std::vector<TCodigosBanco> r;
    for (const TBanco400 &b : Bancos400())
        r.push_back({QString::fromLatin1(b.codigo), b.liquidacoes, b.confirmacoes});
    return r;
}

// The 240 layout uses the same codes for every bank, so the rows differ only in the bank's code;
// in CodigosCnab400 each bank brings its own lists.
std::vector<TCodigosBanco> CodigosCnab240()
{
    std::vector<TCodigosBanco> r;
    for (const TBanco240 &b : Bancos240())
        r.push_back({QString::fromLatin1(b.codigo), kLiquidacoes240, kConfirmacoes240});
    return r;
}

// Writes one sentence per class, including classes with no titles, separated by carriage returns.
// incluidos comes from the caller, because only the list knows how many settled titles it
// accepted.
QString ResumoRetorno(const TRetornoBanco &retorno, int incluidos)
{
    struct TGrupo
    {
        TClasseOcorrencia classe;
        QString nome;
    };
    const TGrupo grupos[] = {{TClasseOcorrencia::Liquidacao, QStringLiteral("Liquidações")},
                             {TClasseOcorrencia::Confirmacao, QStringLiteral("Confirmações de entrada")},
                             {TClasseOcorrencia::Ignorada, QStringLiteral("Ignoradas")}};
    QStringList texto{QStringLiteral("Arquivo de retorno do banco %1: %2 linhas de títulos.")
                          .arg(retorno.banco.trimmed())
                          .arg(retorno.ocorrencias.size())};
    for (const TGrupo &g : grupos) {
        // Groups the ranges by code in file order, which faixas relies on to join neighbours; only
        // the codes are sorted afterwards.
        std::vector<std::pair<QString, std::vector<std::pair<int, int>>>> porCodigo;
        int total = 0;
        for (const TOcorrenciaLinha &o : retorno.ocorrencias) {
            if (o.classe != g.classe)
                continue;
            ++total;
            auto it = std::find_if(porCodigo.begin(), porCodigo.end(),
                                   [&](const auto &p) { return p.first == o.codigo; });
            // ultimaLinha is filled in only by a U segment, so max turns an occurrence without one
            // into a range of a single line.
            const std::pair<int, int> faixa{o.linha, std::max(o.linha, o.ultimaLinha)};
            if (it == porCodigo.end())
                porCodigo.push_back({o.codigo, {faixa}});
            else
                it->second.push_back(faixa);
        }
        std::sort(porCodigo.begin(), porCodigo.end(),
                  [](const auto &x, const auto &y) { return x.first < y.first; });
        QStringList partes;
        for (const auto &[codigo, linhas] : porCodigo)
            partes << QStringLiteral("código %1: %2 %3")
                          .arg(codigo.trimmed().isEmpty() ? QStringLiteral("em branco") : codigo.trimmed(),
                               linhas.size() == 1 && linhas[0].first == linhas[0].second
                                   ? QStringLiteral("linha")
                                   : QStringLiteral("linhas"),
                               faixas(linhas));
        QString linha = QStringLiteral("%1: %2").arg(g.nome).arg(total);
        if (!partes.isEmpty())
            linha += QStringLiteral(" (") + partes.join(QStringLiteral("; ")) + QLatin1Char(')');
        if (g.classe == TClasseOcorrencia::Liquidacao)
            linha += QStringLiteral(", %1 incluídas na lista").arg(incluidos);
        texto << linha + QLatin1Char('.');
    }
    return texto.join(QLatin1Char('\r'));
}

// Takes the fields from fixed positions written here as start and size, the start counted from 1.
// No document is searched for: a line carries the nosso número and leaves the match to the caller.
TRetornoCartorio LeRetornoCartorio(const TArquivoRetorno &a)
{
    ConfereLargura(a, 600);
    ConfereFinal(a, {1, 1});
    TRetornoCartorio r;
    r.codigoApresentante = CampoAparado(a.linhas.first(), {2, 3});
    for (int i = 1; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas[i];
        // Only records of type 1 are titles; this also passes over the closing record, which the
        // loop reaches because it runs to the last line.
        if (Campo(l, {1, 1}) != QLatin1String("1"))
            continue;
        const int numero = i + 1;
        TProtestoRetorno p;
        p.linha = numero;
        p.nossoNumero = CampoAparado(l, {199, 15});
        p.valor = ValorCentavos(l, {261, 14}, numero, kValorPago);
        p.tipoOcorrencia = Campo(l, {458, 1});
        p.codigoIrregularidade = CampoAparado(l, {486, 2});
        p.protocolo = Campo(l, {448, 10});
        p.dataProtocolo = DataDdMmAaaa(l, {478, 8}, numero, QStringLiteral("data do protocolo"), true);
        r.linhas.push_back(p);
    }
    return r;
}

} // namespace tavil::backoffice::retorno
