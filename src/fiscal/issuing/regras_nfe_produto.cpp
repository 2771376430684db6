/*
 * Fills the product part of an NF-e item from recorded data, working in memory on the det node
 * that the caller passes in. PreencheGruposProduto copies the commercial unit, quantity and price
 * already in det.Prod when no taxable ones apply, so those must be set before it is called. It
 * returns a note on batches without a validity date, which the caller hands to PreencheTextoItem
 * to join the item text. PreencheImportacaoItem likewise reads the CFOP already in det.Prod.
 * Vehicle, weapon and import data come straight from row columns, while the main groups work on a
 * TItemFiscal, with overloads that convert a row first.
 */
#include "fiscal/issuing/regras_nfe_produto.h"

#include "fiscal/enums/identification_codes.h"
#include "fiscal/nfe/model/nfe_enums.h"
#include "platform/core/format.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::Currency;
using platform::TDateTime;

namespace {

// Takes the place of a bar code that fails validation, in both cEAN and cEANTrib.
const QString kSemGTIN = QStringLiteral("SEM GTIN");

// A column holding only spaces counts as empty, in line with the trimming done when the values are
// copied.
bool vazio(const TLinhaDados &l, const char *coluna)
{
    return l.texto(QString::fromLatin1(coluna)).trimmed().isEmpty();
}

QString textoQuantidade(Currency v)
{
    return platform::CurrToStr(v);
}

} // namespace

// The code is trimmed before it is measured, and the trimmed form is what goes out. A code such as
// "12345" fails on length alone and yields kSemGTIN.
QString GTINDoCodigoBarras(const QString &codigo)
{
    const QString c = codigo.trimmed();
    const qsizetype n = c.size();
    // The length is tested first; after that, one of the three check-digit routines accepting the
    // code is enough.
    if ((n == 8 || n == 12 || n == 13 || n == 14) &&
        (shared::ValidaCodigoBarras(c) || shared::ValidaDigitoGTIN(c) || shared::ValidaGTIN14(c)))
        return c;
    return kSemGTIN;
}

// Only the length after trimming is tested: "84" and "84713012" pass, while "8471.30.12" has ten
// characters with its dots and is refused.
bool NCMAceito(const QString &ncm)
{
    const qsizetype n = ncm.trimmed().size();
    return n == 2 || n == 8;
}

// `mensagem` is written only when the answer is true; otherwise the caller's text stays as it was.
bool FaltaCodigoANP(const TItemFiscal &item, QString &mensagem)
{
    // The first character is skipped, so "061" gives "61" and asks for the code. A value stored
    // with two characters, "61", would give "1" and match nothing.
    const QString cst = item.cstICMS.trimmed().mid(1, 2);
    if (!item.anp.trimmed().isEmpty() || !(cst == QLatin1String("02") || cst == QLatin1String("15") ||
                                           cst == QLatin1String("53") || cst == QLatin1String("61")))
        return false;
    mensagem =
        QStringLiteral("O produto ") + item.identificador + QStringLiteral(" - ") + item.produto +
        QStringLiteral(" está com CST que exige código ANP e as devidas configurações, porém no estoque "
                       "não foi informado.\r\rPor favor verifique e faça o ajuste.");
    return true;
}

// Converts the row and uses the rule above, so both forms give the same answer.
bool FaltaCodigoANP(const TLinhaDados &item, QString &mensagem)
{
    return FaltaCodigoANP(ItemFiscalDaLinha(item), mensagem);
}

// Groups without data are left as the model created them. The fuel step comes before the units
// because it may set the taxable unit, quantity and price itself, and `unidadeCombustivel` then
// keeps the general rule from overwriting them.
QString PreencheGruposProduto(TDetCollectionItem &det, const TItemFiscal &item, const TContextoProduto &ctx)
{
    const auto semTexto = [](const QString &texto) { return texto.trimmed().isEmpty(); };
    TProd &p = det.Prod;
    // Customer's order.
    if (ctx.venda && !semTexto(item.pedidoCompra) && !semTexto(item.itemPedidoCompra)) {
        // The order number and its item go together: if either is blank, neither is written.
        p.xPed = item.pedidoCompra;
        p.nItemPed = item.itemPedidoCompra;
    }
    // Fuel.
    bool unidadeCombustivel = false;
    const QString anp = item.anp.trimmed();
    if (!anp.isEmpty()) {
        // The code is text in the record and a number in the document; toInt gives 0 for text that
        // is not a number.
        p.comb.cProdANP = anp.toInt();
        p.comb.UFcons = ctx.ufConsumo;
        if (ctx.versao400 && item.combustivel) {
            const TCombustivelItemFiscal &combustivel = *item.combustivel;
            p.comb.descANP = combustivel.descricaoANP;
            p.comb.pGLP = combustivel.percentualGLP;
            p.comb.pGNn = combustivel.percentualGNn;
            p.comb.pGNi = combustivel.percentualGNi;
            p.comb.vPart = combustivel.valorPartida;
            // A zero share is not assigned, so pBio keeps its initial value.
            if (combustivel.percentualBiodiesel > 0)
                p.comb.pBio = combustivel.percentualBiodiesel;
            // Liquefied petroleum gas sold by the cylinder is taxed by the kilogram; a row without the
            // taxable quantity keeps the general unit rule.
            const Currency fator = combustivel.quantidadeTributavel;
            // The factor is tested against zero because it is also the divisor of the price below.
            if (shared::TiraCaracteresEspeciais(item.unidade).trimmed() != QLatin1String("KG") &&
                anp == QLatin1String("210203001") && fator != 0) {
                p.uTrib = combustivel.unidadeTributavel.trimmed();
                // The item's value is kept while the unit changes. With 10 cylinders at 130.00 and
                // a factor of 13, the taxable quantity is 130 and the taxable price 10.00: both
                // sides come to 1300.00.
                p.qTrib = item.quantidade * fator;
                p.vUnTrib = item.unitario.toDouble() / fator.toDouble();
                unidadeCombustivel = true;
            }
        }
    }
    if (ctx.versao400) {
        // Medicine.
        if (!semTexto(item.codigoAnvisa) && item.precoMaximoConsumidor >= 0) {
            // A maximum price of zero is accepted; a negative one, or a blank code, leaves the
            // group out.
            TmedCollectionItem &m = p.med.New();
            m.cProdANVISA = item.codigoAnvisa.trimmed();
            m.vPMC = item.precoMaximoConsumidor;
            if (!semTexto(item.motivoIsencaoMedicamento))
                m.xMotivoIsencao = item.motivoIsencaoMedicamento;
        }
        // Relevant scale and the benefit code.
        const QString escala = item.indicadorEscala.trimmed();
        // The manufacturer's CNPJ is written only for "N". A value other than "N" or "R", blank
        // included, becomes ieNenhum.
        if (escala == QLatin1String("N")) {
            p.indEscala = TfscIndEscala::ieNaoRelevante;
            p.CNPJFab = shared::ApenasNumeros(item.cnpjFabricante);
        } else {
            p.indEscala = escala == QLatin1String("R") ? TfscIndEscala::ieRelevante : TfscIndEscala::ieNenhum;
        }
        p.cBenef = item.codigoBeneficio.trimmed();
    }
    // Batches.
    QString notaLotes;
    if (ctx.versao400) {
        for (const TLoteItemFiscal &l : item.lotes) {
            // A batch needs a number, a recorded quantity and a manufacturing date; one that lacks
            // any of them appears neither in the group nor in the note.
            if (semTexto(l.numero) || !l.temQuantidade || !l.fabricacao.isValid())
                continue;
            if (l.validade.isValid()) {
                // The tracking group carries a validity date, so only batches that have one get an
                // entry; the others are described in words below.
                TRastroCollectionItem &r = p.Rastro.New();
                r.nLote = l.numero;
                r.qLote = l.quantidade;
                r.dFab = TDateTime::fromDate(l.fabricacao);
                r.dVal = TDateTime::fromDate(l.validade);
            } else {
                // Each batch adds to the same note and ends with a separator, so several of them
                // read as one run of text.
                notaLotes += QStringLiteral("Lote:  ") + l.numero + QStringLiteral(" | Quantidade: ") +
                             textoQuantidade(l.quantidade) + QStringLiteral(" | Fabricação: ") +
                             l.fabricacao.toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral(" | Validade: \"Indeterminada\" | ");
            }
        }
    }
    // GTIN, NCM and CEST.
    p.cEAN = p.cEANTrib = GTINDoCodigoBarras(item.codigoBarras);
    if (!semTexto(item.cest))
        p.CEST = item.cest.trimmed();
    // Units and quantities.
    if (ctx.unidadeExterior) {
        p.uTrib = ctx.unidadeTributavel;
    } else if (!unidadeCombustivel) {
        // The taxable unit follows the commercial one, which the caller has already set.
        p.uTrib = p.uCom;
    }
    if (!unidadeCombustivel) {
        // The recorded taxable quantity counts only for a sale and when it is not zero. For a sale
        // of 10 boxes at 12.00 recorded as 120 units at 1.00, qTrib is 120 and vUnTrib 1.00; with
        // no taxable quantity they are 10 and 12.00.
        const Currency qTrib = item.quantidadeTributavel;
        const bool tributavel = ctx.venda && qTrib != 0;
        p.qTrib = tributavel ? qTrib : p.qCom;
        const double vTrib = item.unitarioTributavel.toDouble();
        p.vUnTrib = tributavel && vTrib != 0 ? vTrib : p.vUnCom;
    }
    if (ctx.venda && !semTexto(item.fci))
        p.nFCI = item.fci.trimmed();
    // Export of a sale abroad.
    if (ctx.nfe && ctx.venda && ctx.exportacao &&
        !(semTexto(item.drawback) && semTexto(item.registroExportacao) && semTexto(item.chaveExportacao) &&
          item.quantidadeExportada <= 0)) {
        // One filled field, or an exported quantity above zero, is enough to create the group; the
        // fields that are blank then go in blank.
        TdetExportCollectionItem &e = p.detExport.New();
        e.nDraw = item.drawback.trimmed();
        e.nRE = item.registroExportacao.trimmed();
        e.chNFe = item.chaveExportacao.trimmed();
        e.qExport = item.quantidadeExportada;
    }
    return notaLotes;
}

QString PreencheGruposProduto(TDetCollectionItem &det, const TLinhaDados &item,
                              const TLinhaDados &combustivel, const TLinhas &lotes,
                              const TContextoProduto &ctx)
{
    // The fuel row is passed by address even when it is empty, so telling an empty row from a
    // filled one is left to ItemFiscalDaLinha.
    return PreencheGruposProduto(det, ItemFiscalDaLinha(item, &combustivel, lotes), ctx);
}

// Does nothing for a purchase. The vehicle fields are filled without testing the chassis, since
// the group is left out of the document when the chassis is blank.
void PreencheVeiculoArmaItem(TDetCollectionItem &det, const TLinhaDados &linha, const TContextoProduto &ctx)
{
    if (!ctx.venda)
        return;
    auto texto = [&](const char *coluna) { return linha.texto(QString::fromLatin1(coluna)).trimmed(); };
    // A measure as the layout's short text: up to four decimals, no trailing zeros.
    auto medida = [&](const char *coluna) {
        // A blank column stays blank instead of turning into "0".
        if (texto(coluna).isEmpty())
            return QString();
        QString v = QString::number(linha.valor(QString::fromLatin1(coluna)).toDouble(), 'f', 4);
        // 1250.5 becomes "1250.5000" and then "1250.5". For 1200 the text is "1200.0000": the
        // zeros are removed as far as the point, which protects those of the whole part, and the
        // point goes last, leaving "1200".
        while (v.endsWith(QLatin1Char('0')))
            v.chop(1);
        if (v.endsWith(QLatin1Char('.')))
            v.chop(1);
        return v;
    };
    TveicProd &v = det.Prod.veicProd;
    bool ok = false;
    // The conversion reports through `ok` whether it knew the code; an unknown or blank one leaves
    // the field at its initial value. The same flag is reused by each conversion, so it has to be
    // read right after the call.
    const TfscTipoOperacao op = StrToTipoOperacao(ok, texto("TPOP"));
    if (ok)
        v.tpOP = op;
    const TfscCondicaoVeiculo condicao = StrToCondicaoVeiculo(ok, texto("CONDVEIC"));
    if (ok)
        v.condVeic = condicao;
    v.chassi = texto("CHASSI");
    v.cCor = texto("COD_COR_VEICULO");
    v.xCor = texto("DESC_COR_VEICULO");
    v.pot = texto("POTENCIA_VEICULO");
    v.Cilin = texto("CILINDRADA_VEICULO");
    v.pesoL = medida("PESO_LIQ_VEICULO");
    v.pesoB = medida("PESO_BRUTO_VEICULO");
    v.nSerie = texto("SERIE_VEICULO");
    v.tpComb = texto("TPCOMB");
    v.nMotor = texto("NUMERO_MOTOR");
    v.CMT = medida("CAPACIDADE_TRACAO");
    v.dist = medida("DIST_ENTRE_EIXO");
    v.tpPint = texto("TIPO_PINTURA_VEICULO");
    v.VIN = texto("VIN");
    v.cMod = texto("COD_MARCA_MODELO");
    v.cCorDENATRAN = texto("CCORDENTRAN");
    // A blank column leaves the target untouched, whereas text that is not a number writes 0.
    auto inteiro = [&](const char *coluna, int &destino) {
        if (!texto(coluna).isEmpty())
            destino = texto(coluna).toInt();
    };
    inteiro("CAP_LOTACAO_VEICULO", v.lota);
    inteiro("ANO_MODELO", v.anoMod);
    inteiro("ANO_FABRICACAO", v.anoFab);
    inteiro("TPVEIC", v.tpVeic);
    inteiro("ESPVEIC", v.espVeic);
    inteiro("TPREST", v.tpRest);
    if (ctx.nfe && !texto("ARMA_NUMERO_SERIE").isEmpty()) {
        TarmaCollectionItem &a = det.Prod.arma.New();
        const TfscTipoArma tipo = StrToTipoArma(ok, texto("ARMA_TIPO"));
        // Unlike the vehicle codes, an unknown weapon type gets a definite value, because the
        // weapon entry has already been created.
        a.tpArma = ok ? tipo : TfscTipoArma::taUsoPermitido;
        a.nSerie = texto("ARMA_NUMERO_SERIE");
        a.nCano = texto("ARMA_NUMERO_SERIE_CANO");
        a.descr = texto("ARMA_DESCRICAO");
    }
}

// True means that the item may go on, including when the import rules do not apply to it.
// `mensagem` is written only when the answer is false.
bool PreencheImportacaoItem(TDetCollectionItem &det, const TLinhaDados &item, const TContextoProduto &ctx,
                            QString &mensagem)
{
    if (!ctx.nfe || ctx.venda || !ctx.ufExterior)
        return true;
    TProd &p = det.Prod;
    const QString cfop = p.CFOP.trimmed();
    // A returned export gets its export group here and then leaves through the list below, so it
    // never carries an import declaration.
    if (cfop == QLatin1String("3503") || cfop == QLatin1String("3553")) {
        TdetExportCollectionItem &e = p.detExport.New();
        if (!vazio(item, "NDRAW"))
            e.nDraw = item.texto(QStringLiteral("NDRAW")).trimmed();
        // The three export fields are written together, as soon as one of them has data.
        if (!(vazio(item, "NRE") && vazio(item, "CHNFE_EXPORT") &&
              item.valor(QStringLiteral("QEXPORT")) <= 0)) {
            e.nRE = item.texto(QStringLiteral("NRE")).trimmed();
            e.chNFe = item.texto(QStringLiteral("CHNFE_EXPORT")).trimmed();
            e.qExport = item.valor(QStringLiteral("QEXPORT"));
        }
    }
    static const QStringList semDeclaracao = {QStringLiteral("3201"), QStringLiteral("3202"),
                                              QStringLiteral("3503"), QStringLiteral("3553"),
                                              QStringLiteral("2913"), QStringLiteral("1913")};
    if (semDeclaracao.contains(cfop))
        return true;
    // The first blank column stops the check, and the message names all six fields whichever one
    // is missing. This runs before the declaration is created, so a refused item is not left with
    // a half-filled one.
    for (const char *coluna :
         {"NUM_DECL", "LOC_DESEMB", "COD_EXPORTADOR", "NUM_ADICAO", "SEQ_ADICAO", "COD_FABEST"}) {
        if (vazio(item, coluna)) {
            mensagem =
                QStringLiteral("Preencha os dados da DI nos itens da Nota Fical de Importação: \r - "
                               "Número da DI.\r - Local Desembaraço.\r - Código Exportador.\r - Número "
                               "da adição.\r - Sequencial da adição.\r - Código Fabricante");
            return false;
        }
    }
    TDICollectionItem &di = p.DI.New();
    di.nDi = shared::ApenasNumeros(item.texto(QStringLiteral("NUM_DECL")));
    di.dDi = TDateTime::fromDate(item.data(QStringLiteral("DT_REGDECL")));
    di.xLocDesemb = item.texto(QStringLiteral("LOC_DESEMB")).trimmed();
    di.UFDesemb = item.texto(QStringLiteral("UF_DESEMB")).trimmed();
    di.dDesemb = TDateTime::fromDate(item.data(QStringLiteral("DT_DESEMB")));
    di.cExportador = item.texto(QStringLiteral("COD_EXPORTADOR")).trimmed();
    bool ok = false;
    const TfscTipoViaTransp via =
        StrToTipoViaTransp(ok, item.texto(QStringLiteral("ID_VIA_TRANSP")).trimmed());
    // An unknown or blank code keeps the initial value; `ok` is then set again by the next
    // conversion.
    if (ok)
        di.tpViaTransp = via;
    di.vAFRMM = item.valor(QStringLiteral("VAFRMM"));
    const TfscTipoIntermedio intermedio =
        StrToTipoIntermedio(ok, item.texto(QStringLiteral("TPINTERMEDIO")).trimmed());
    if (ok)
        di.tpIntermedio = intermedio;
    di.CNPJ = shared::ApenasNumeros(item.texto(QStringLiteral("CNPJ")));
    di.UFTerceiro = item.texto(QStringLiteral("UF_TERCEIRO")).trimmed();
    // The row describes a single addition, so the declaration gets exactly one.
    TAdiCollectionItem &a = di.adi.New();
    a.nAdicao = item.inteiro(QStringLiteral("NUM_ADICAO"));
    a.nSeqAdi = item.inteiro(QStringLiteral("SEQ_ADICAO"));
    a.cFabricante = item.texto(QStringLiteral("COD_FABEST")).trimmed();
    a.vDescDI = item.valor(QStringLiteral("VLR_DESITEM"));
    a.nDraw = item.texto(QStringLiteral("NDRAW")).trimmed();
    return true;
}

// The parts go in a fixed order: grid levels, notes, batch note, serial numbers. Except for a grid
// product, they are added after whatever text the item already has.
void PreencheTextoItem(TDetCollectionItem &det, const TLinhaDados &item, const TLinhas &observacoes,
                       const QString &notaLotes, const TLinhas &seriais)
{
    const QString grade = item.texto(QStringLiteral("GRADE_SERIE")).trimmed();
    // This assigns instead of appending, so it has to come before the other parts or it would
    // erase them.
    if (grade == QLatin1String("G"))
        det.infAdProd = item.texto(QStringLiteral("NIVEL1")) + QLatin1Char('/') +
                        item.texto(QStringLiteral("NIVEL2")) + QLatin1Char('|');
    for (const TLinhaDados &o : observacoes) {
        const QString texto = o.texto(QStringLiteral("OBSERVACAO"));
        // Only a truly empty note ends the list; one made of spaces is still appended.
        if (texto.isEmpty())
            break;
        det.infAdProd += texto.left(500) + QLatin1Char('|');
    }
    det.infAdProd += notaLotes;
    // Serial numbers apply only to products marked "S". A blank one is skipped without ending the
    // list, unlike an empty note.
    if (grade == QLatin1String("S"))
        for (const TLinhaDados &s : seriais) {
            const QString serial = s.texto(QStringLiteral("NUM_SERIAL"));
            if (!serial.trimmed().isEmpty())
                det.infAdProd += serial + QLatin1Char('|');
        }
    // The parts bring their own "|" at the end, so "P/Azul|Frágil|" becomes "P/Azul|Frágil". One
    // character at most is removed.
    if (det.infAdProd.endsWith(QLatin1Char('|')))
        det.infAdProd.chop(1);
}

} // namespace tavil::fiscal
