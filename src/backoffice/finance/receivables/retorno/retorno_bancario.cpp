#include "backoffice/finance/receivables/retorno/retorno_bancario.h"

namespace tavil::backoffice::retorno {

using platform::Currency;

namespace {

const QString kValorPago = QStringLiteral("valor pago");

// The closing record: without it the file was cut short.
void ConfereFinal(const TArquivoRetorno &a, int posicao)
{
    const int n = int(a.linhas.size());
    if (n < 2 || Campo(a.linhas.last(), posicao, 1) != QLatin1String("9"))
        throw ERetornoInvalido(n, QStringLiteral("arquivo incompleto, falta o registro final."));
}

struct TBanco400
{
    const char *codigo, *forma, *historico;
    QStringList ocorrencias;
    bool recusaEncerra;
};

const std::vector<TBanco400> &Bancos400()
{
    static const std::vector<TBanco400> b = {
        {"033", "Banco Santander", "Cred Cobrança SANTANDER", {"06", "17"}, true},
        {"341", "Banco Itaú", "Cred Cobrança ITAÚ", {"06", "08"}, true},
        {"001", "Banco do Brasil", "Cred Cobrança B.BRASIL", {"05", "06", "15"}, false},
        {"104", "CEF", "Cred Cobrança CEF", {"21", "22"}, false},
        {"237", "BRADESCO", "Cred Cobrança Bradesco", {"06", "15", "16", "17"}, false},
        {"004", "Banco do Nordeste", "Cred Cobrança B.NORDESTE", {"05", "06", "15"}, false},
        {"422", "Banco Safra", "Cred Cobrança B.SAFRA", {"05", "06", "15"}, false},
        {"136", "Banco Unicred", "Cred Cobrança B.UNICRED", {"07", "06", "01"}, false},
    };
    return b;
}

// Itaú: 38,12 exactly, 83,12 exactly, then the boletos beginning with 83,11.
void DocumentoItau(const QString &l, const TBuscaBoleto &busca, TTituloRetorno &t)
{
    struct Tentativa
    {
        QString busca, entregue;
        bool prefixo;
    } tentativas[] = {{CampoAparado(l, 38, 12), CampoAparado(l, 38, 12), false},
                      {CampoAparado(l, 83, 12), CampoAparado(l, 83, 11), false},
                      {CampoAparado(l, 83, 11), CampoAparado(l, 83, 11), true}};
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

} // namespace

TTipoRetorno ReconheceRetorno(const TArquivoRetorno &a)
{
    if (a.linhas.isEmpty())
        return TTipoRetorno::Outro;
    const QString &h = a.linhas.first();
    if (h.size() == 400 && Campo(h, 1, 2) == QLatin1String("02") && Campo(h, 10, 2) == QLatin1String("01"))
        return TTipoRetorno::Cnab400;
    if (h.size() >= 143 && h.size() <= 240 && Campo(h, 8, 1) == QLatin1String("0") &&
        Campo(h, 143, 1) == QLatin1String("2"))
        return TTipoRetorno::Cnab240;
    if (h.size() == 600)
        return TTipoRetorno::Cartorio;
    return TTipoRetorno::Outro;
}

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
    if (!soNumeros || traco < 0 || banco == QLatin1String("756") || d.startsWith(QLatin1Char('9')) ||
        d.startsWith(QLatin1String("000000000000000009")))
        return d;
    bool ok = false;
    const qlonglong n = d.left(traco).toLongLong(&ok);
    if (!ok)
        return d;
    return QStringLiteral("%1").arg(n, d.size() == 10 ? 7 : 9, 10, QLatin1Char('0')) + d.mid(traco);
}

TRetornoBanco LeCnab400(const TArquivoRetorno &a, const TBuscaBoleto &busca)
{
    ConfereLargura(a, 400);
    const QString &h = a.linhas.first();
    TRetornoBanco r;
    r.banco = Campo(h, 77, 3);
    const TBanco400 *banco = nullptr;
    for (const auto &b : Bancos400())
        if (r.banco == QLatin1String(b.codigo))
            banco = &b;
    if (!banco)
        throw ERetornoInvalido(1, QStringLiteral("banco %1 não atendido.").arg(r.banco.trimmed()));
    ConfereFinal(a, 1);
    r.formaPagamento = QString::fromUtf8(banco->forma);
    r.historico = QString::fromUtf8(banco->historico);
    r.recusaEncerra = banco->recusaEncerra;
    const bool itau = r.banco == QLatin1String("341");
    r.perguntaItau = itau;
    if (itau) {
        r.agencia = Campo(h, 27, 4);
        r.conta = Campo(h, 31, 8);
    }
    for (int i = 1; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas[i];
        const int numero = i + 1;
        if (!banco->ocorrencias.contains(Campo(l, 109, 2)))
            continue;
        if (itau && Campo(l, 1, 1) != QLatin1String("1"))
            continue;
        TTituloRetorno t;
        t.linha = numero;
        if (itau) {
            t.valor = ValorCentavos(l, 153, 13, numero, QStringLiteral("valor do título")) +
                      ValorCentavos(l, 267, 13, numero, QStringLiteral("valor de juros")) -
                      ValorCentavos(l, 241, 13, numero, QStringLiteral("valor de desconto"));
            DocumentoItau(l, busca, t);
        } else {
            t.valor = ValorCentavos(l, 254, 13, numero, kValorPago);
            if (r.banco == QLatin1String("033")) {
                t.documento = CampoAparado(l, 38, 12);
                if (t.documento.isEmpty()) {
                    const QString n = CampoAparado(l, 63, 7);
                    t.documento = QStringLiteral("00") + n.left(5) + QLatin1Char('-') + n.mid(5, 2);
                }
            } else if (r.banco == QLatin1String("001")) {
                t.documento = CampoAparado(l, 39, 25);
            } else if (r.banco == QLatin1String("104")) {
                t.documento = CampoAparado(l, 117, 10);
                if (t.documento.isEmpty())
                    t.documento = CampoAparado(l, 63, 11);
                t.documento = NormalizaDocumentoCEF(t.documento);
            } else if (r.banco == QLatin1String("237")) {
                t.documento = CampoAparado(l, 51, 12);
            } else if (r.banco == QLatin1String("004")) {
                t.documento = CampoAparado(l, 117, 10);
                t.nossoNumero = CampoAparado(l, 63, 8);
                if (!t.nossoNumero.isEmpty()) {
                    const QString doc = busca(t.nossoNumero, false);
                    if (!doc.isEmpty())
                        t.documento = doc;
                }
            } else if (r.banco == QLatin1String("422")) {
                t.documento = CampoAparado(l, 117, 10);
                t.nossoNumero = CampoAparado(l, 63, 8);
            } else { // 136
                t.documento = CampoAparado(l, 280, 26);
                t.nossoNumero = CampoAparado(l, 46, 17);
            }
        }
        r.titulos.push_back(t);
    }
    return r;
}

TRetornoBanco LeCnab240(const TArquivoRetorno &a, const TBuscaBoleto &busca, bool consideraValorPago)
{
    ConfereLargura(a, 240);
    const QString &h = a.linhas.first();
    TRetornoBanco r;
    r.banco = Campo(h, 1, 3);
    static const QStringList atendidos = {"104", "033", "756", "748", "085", "041", "001"};
    if (!atendidos.contains(r.banco))
        throw ERetornoInvalido(1, QStringLiteral("banco %1 não atendido.").arg(r.banco.trimmed()));
    ConfereFinal(a, 8);
    if (r.banco == QLatin1String("104")) {
        r.formaPagamento = QStringLiteral("CEF");
        r.historico = QStringLiteral("Cred Cobrança CEF");
    } else if (r.banco == QLatin1String("033")) {
        r.formaPagamento = QStringLiteral("Banco Santander");
        r.historico = QStringLiteral("Cred Cobrança SANTANDER");
    } else if (r.banco == QLatin1String("756")) {
        r.formaPagamento = QStringLiteral("SICOOB");
        r.historico = QStringLiteral("Cred Cobrança SICOOB");
    }
    r.nomeBanco = CampoAparado(h, 103, 30);
    const bool b041 = r.banco == QLatin1String("041");
    const bool b001 = r.banco == QLatin1String("001");
    QString documento, nossoNumero;
    for (int i = 1; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas[i];
        const int numero = i + 1;
        const QString segmento = Campo(l, 14, 1);
        const QString ocorrencia = Campo(l, 16, 2);
        if (segmento == QLatin1String("T")) {
            if (ocorrencia == QLatin1String("03"))
                r.rejeitados << QStringLiteral("Documento rejeitado: ") + CampoAparado(l, 59, 15);
            if (ocorrencia != QLatin1String("06"))
                continue;
            nossoNumero.clear();
            if (r.banco == QLatin1String("104"))
                nossoNumero = Campo(l, 42, 15).right(12).trimmed();
            else if (r.banco == QLatin1String("748"))
                nossoNumero = CampoAparado(l, 38, 9);
            else if (r.banco == QLatin1String("756"))
                nossoNumero = CampoAparado(l, 40, 8);
            else if (r.banco == QLatin1String("085"))
                nossoNumero = CampoAparado(l, 38, 17);
            else if (b041)
                nossoNumero = CampoAparado(l, 38, 20);
            if (b041 && i == 2)
                r.perguntaData = true;
            documento.clear();
            if (!nossoNumero.isEmpty())
                documento = busca(nossoNumero, false);
            if (documento.isEmpty()) {
                documento = CampoAparado(l, 106, 25);
                if (r.banco == QLatin1String("085") && !documento.contains(QLatin1Char('-')))
                    documento.replace(QLatin1Char(' '), QLatin1Char('-'));
            }
            const QString zeros(15, QLatin1Char('0'));
            if (documento.isEmpty() || documento == zeros)
                documento = CampoAparado(l, 59, 15);
            if (documento.isEmpty() || documento == zeros)
                documento = CampoAparado(l, 42, 15);
            documento = NormalizaDocumento240(documento, r.banco);
        } else if (segmento == QLatin1String("U")) {
            if (ocorrencia == QLatin1String("06") && !documento.isEmpty()) {
                TTituloRetorno t;
                t.linha = numero;
                t.documento = documento;
                t.nossoNumero = nossoNumero;
                t.valor = consideraValorPago ? ValorCentavos(l, 78, 15, numero, kValorPago)
                                             : ValorCentavos(l, 93, 15, numero, QStringLiteral("valor líquido"));
                if (b001 || b041) {
                    const QDate d = DataDdMmAaaa(l, 138, 8, numero, QStringLiteral("data de pagamento"), true);
                    t.dataArquivo = d.isValid() ? Campo(l, 138, 8) : QString();
                }
                if (b001) {
                    t.dataPagamento = t.dataArquivo;
                    t.bancoBrasil = true;
                }
                r.titulos.push_back(t);
            }
            documento.clear();
        }
    }
    return r;
}

TRetornoCartorio LeRetornoCartorio(const TArquivoRetorno &a)
{
    ConfereLargura(a, 600);
    ConfereFinal(a, 1);
    TRetornoCartorio r;
    r.codigoApresentante = CampoAparado(a.linhas.first(), 2, 3);
    for (int i = 1; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas[i];
        if (Campo(l, 1, 1) != QLatin1String("1"))
            continue;
        const int numero = i + 1;
        TProtestoRetorno p;
        p.linha = numero;
        p.nossoNumero = CampoAparado(l, 199, 15);
        p.valor = ValorCentavos(l, 261, 14, numero, kValorPago);
        p.tipoOcorrencia = Campo(l, 458, 1);
        p.codigoIrregularidade = CampoAparado(l, 486, 2);
        p.protocolo = Campo(l, 448, 10);
        p.dataProtocolo = DataDdMmAaaa(l, 478, 8, numero, QStringLiteral("data do protocolo"), true);
        r.linhas.push_back(p);
    }
    return r;
}

} // namespace tavil::backoffice::retorno
