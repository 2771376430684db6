/*
 * Turns the lines of acquirer files into typed records, keeping only the record kinds each reader
 * knows. For Rede, a credit line carries an RV number, and the receipts behind it sit in other
 * files of the folder: ArquivosVendasRede picks those files, IndexaVendasRede reads them and
 * groups the receipts under the same trimmed RV number. Nothing is kept between calls, and a
 * malformed field leaves a reader by exception, so a caller gets a full result or none.
 */
#include "backoffice/finance/receivables/retorno/retorno_cartoes.h"

#include <QDir>
#include <QFileInfo>

namespace tavil::backoffice::retorno {

using platform::Currency;

bool EhArquivoRede(const TArquivoRetorno &a)
{
    // The empty test must come first, since first() needs at least one line. The name is compared
    // in any case, the layout mark only in capitals.
    return !a.linhas.isEmpty() && Campo(a.linhas.first(), {12, 8}).toUpper() == QLatin1String("REDECARD") &&
           Campo(a.linhas.first(), {122, 4}) == QLatin1String("EEFI");
}

bool EhArquivoCielo(const TArquivoRetorno &a)
{
    return !a.linhas.isEmpty() && Campo(a.linhas.first(), {43, 5}) == QLatin1String("CIELO");
}

std::vector<TLinhaEEFI> LeArquivoEEFI(const TArquivoRetorno &a)
{
    std::vector<TLinhaEEFI> r;
    const QString kValor = QStringLiteral("valor");
    for (int i = 1; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas[i];
        const int n = i + 1;
        TLinhaEEFI e;
        e.linha = n;
        e.texto = l;
        e.tipo = Campo(l, {1, 3});
        if (e.tipo == QLatin1String("034") || e.tipo == QLatin1String("036")) {
            const bool antecipado = e.tipo == QLatin1String("036");
            // An advanced credit shares the date, amount and account columns with a plain credit
            // but not the rest: the RV number is at 68 instead of 76, the instalment at 108
            // instead of 125.
            e.bandeira = Campo(l, {antecipado ? 152 : 93, 1});
            e.dataCredito = DataDdMmAaaa(l, {24, 8}, n, QStringLiteral("data do crédito"), false);
            e.valor = ValorCentavos(l, {32, 15}, n, QStringLiteral("valor creditado"));
            e.agencia = CampoAparado(l, {51, 6});
            e.conta = CampoAparado(l, {57, 11});
            e.rv = CampoAparado(l, {antecipado ? 68 : 76, 9});
            e.parcela = CampoAparado(l, {antecipado ? 108 : 125, 2});
            // For "034" this date stays invalid, so test it before use.
            if (antecipado)
                e.vencimentoPrevisto =
                    DataDdMmAaaa(l, {100, 8}, n, QStringLiteral("data de vencimento"), false);
        } else if (e.tipo == QLatin1String("035")) {
            e.bandeira = Campo(l, {299, 1});
            e.cv = CampoAparado(l, {239, 12});
            e.descricao = Campo(l, {48, 28});
            e.valor = ValorCentavos(l, {155, 15}, n, kValor);
        } else if (e.tipo == QLatin1String("037")) {
            e.valor = ValorCentavos(l, {28, 15}, n, kValor);
            e.banco = Campo(l, {44, 3});
            e.agencia = Campo(l, {47, 6});
            e.conta = Campo(l, {53, 11});
        } else if (e.tipo == QLatin1String("045")) {
            e.cv = Campo(l, {93, 12});
            e.valor = ValorCentavos(l, {119, 15}, n, kValor);
            e.descricao = Campo(l, {49, 28});
            e.descricao2 = Campo(l, {244, 28});
        } else
            continue;
        // Other kinds have left through the continue before any amount or date was parsed, so odd
        // content in them cannot reject the file.
        r.push_back(e);
    }
    return r;
}

std::vector<TVendaRede> LeArquivoVendasRede(const TArquivoRetorno &a)
{
    std::vector<TVendaRede> r;
    const QString nome = QFileInfo(a.nome).fileName();
    for (int i = 1; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas[i];
        const int n = i + 1;
        TVendaRede v;
        v.arquivo = nome;
        v.linha = n;
        v.texto = l;
        v.tipo = Campo(l, {1, 3});
        if (v.tipo != QLatin1String("012") && v.tipo != QLatin1String("008"))
            continue;
        const bool parcelado = v.tipo == QLatin1String("012");
        v.bandeira = Campo(l, {parcelado ? 262 : 230, 1});
        v.rv = CampoAparado(l, {13, 9});
        v.dataVendaTexto = Campo(l, {22, 8});
        v.dataVenda = DataDdMmAaaa(l, {22, 8}, n, QStringLiteral("data da venda"), false);
        v.bruto = ValorCentavos(l, {38, 15}, n, QStringLiteral("valor bruto"));
        if (parcelado) {
            const QString parcelas = CampoAparado(l, {87, 2});
            // toInt gives 0 for text it cannot convert, and the next line would turn that into one
            // instalment; the check makes letters an error instead.
            if (!SoDigitos(parcelas))
                throw ERetornoInvalido(n, QStringLiteral("número de parcelas inválido."));
            v.parcelas = std::max(1, parcelas.toInt()); // "00" would divide by zero: one instalment
            // The two-digit count at 87 and 88 pushes the receipt number to 89; in "008", which
            // has no count, it starts at 87.
            v.cv = CampoAparado(l, {89, 12});
            // Fee and net per instalment are filled only for "012", discount and net total only
            // for "008", so check the kind before reading an amount.
            v.taxa = ValorCentavos(l, {114, 15}, n, QStringLiteral("valor da taxa"));
            v.liquidoParcela = ValorCentavos(l, {236, 15}, n, QStringLiteral("valor líquido"));
        } else {
            v.cv = CampoAparado(l, {87, 12});
            v.desconto = ValorCentavos(l, {112, 15}, n, QStringLiteral("valor do desconto"));
            v.liquido = ValorCentavos(l, {204, 15}, n, QStringLiteral("valor líquido"));
        }
        r.push_back(v);
    }
    return r;
}

QStringList ArquivosVendasRede(const QString &pasta, const QString &arquivoEEFI)
{
    const QDir d(pasta);
    QStringList cre, ret;
    const QString proprio = QFileInfo(arquivoEEFI).fileName();
    for (const QString &f : d.entryList(QDir::Files, QDir::Name)) {
        // The EEFI file may itself match one of the patterns below, and it must not be read as a
        // sales file.
        if (f == proprio)
            continue;
        const QString u = f.toUpper();
        if (u.startsWith(QLatin1String("CRE")) && u.endsWith(QLatin1String(".TXT")))
            cre << d.filePath(f);
        else if (u.endsWith(QLatin1String(".RET")))
            ret << d.filePath(f);
    }
    // The two groups are never mixed: a single CRE*.TXT is enough to leave out every .RET of the
    // folder.
    return cre.isEmpty() ? ret : cre;
}

TIndiceVendasRede IndexaVendasRede(const QStringList &arquivos)
{
    TIndiceVendasRede r;
    for (const QString &f : arquivos) {
        std::vector<TVendaRede> vendas;
        try {
            vendas = LeArquivoVendasRede(LeArquivoRetorno(f));
        } catch (const ERetornoInvalido &e) { // the sales file is named
            // The line number alone would be ambiguous among several files. The rethrow ends the
            // whole indexing, so one bad file yields no partial index.
            throw ERetornoInvalido(e.linha(), QFileInfo(f).fileName() + QStringLiteral(", ") + e.motivo());
        }
        // Receipts sharing an RV number pile up in one vector, even across files, and repeated
        // ones are kept.
        for (const TVendaRede &v : vendas)
            r[v.rv].push_back(v);
    }
    return r;
}

Currency ParcelaRecebidaRede(Currency liquidoParcela, Currency taxa, int parcelas)
{
    // Raw units in one cent. Dividing and multiplying by it drops the fraction: a fee of 1.00 in 3
    // instalments gives 0.33 each, so a net of 50.00 becomes 50.33, and the three shares add up to
    // 0.99.
    const std::int64_t centavo = Currency::Scale / 100;
    const std::int64_t parte = taxa.raw() / std::max(1, parcelas);
    return liquidoParcela + Currency::fromRaw(parte / centavo * centavo);
}

int PortadorBandeiraRede(const QString &bandeira)
{
    // The match is exact: "E" gives 18, while "e" or a blank gives 0.
    static const QHash<QString, int> p = {{"1", 3}, {"2", 12}, {"3", 2}, {"5", 19}, {"E", 18}, {"X", 10}};
    return p.value(bandeira, 0);
}

std::vector<TLinhaCielo> LeArquivoCielo(const TArquivoRetorno &a)
{
    std::vector<TLinhaCielo> r;
    for (int i = 1; i < a.linhas.size(); ++i) {
        const QString &l = a.linhas[i];
        TLinhaCielo c;
        c.linha = i + 1;
        c.tipo = Campo(l, {1, 1});
        // Both kinds hold these two fields in the same columns, so they are read before the kind
        // is tested.
        c.autorizacao = CampoAparado(l, {67, 6});
        c.nsu = CampoAparado(l, {93, 6});
        if (c.tipo == QLatin1String("1")) {
            // A summary brings account and brand but no amount; a receipt brings the amount and
            // leaves these three empty.
            c.agencia = Campo(l, {104, 5});
            c.conta = CampoAparado(l, {109, 14});
            c.bandeira = Campo(l, {185, 3});
        } else if (c.tipo == QLatin1String("2"))
            c.valor = ValorCentavos(l, {47, 13}, c.linha, QStringLiteral("valor da venda"));
        else
            continue;
        r.push_back(c);
    }
    return r;
}

} // namespace tavil::backoffice::retorno
