/*
 * Holds the behaviour that printed fiscal documents share: where the PDF goes, how numbers and
 * documents are written, and the texts and item values a DANFE layout shows. The PDF folder is
 * worked out on each request from the stored path, and the DANFE class can extend it with
 * sub-folders taken from the linked NF-e component. That link runs both ways and is watched
 * through a weak pointer, so either side may be destroyed first. The printing methods raise an
 * error until a descendant overrides them, while the text builders work from the note they are
 * given and the option fields.
 */
#include "fiscal/danfe/dfe_report.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/format.h"

namespace tavil::fiscal {

namespace {

// An empty folder stays empty, so that "not set" never turns into the root "/".
QString comBarraFinal(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// In mask mode the count of decimals is ignored and an empty mask falls back to two decimals; in
// the other modes the count decides and the configured mask is ignored.
QString textoMascara(const QString &mascaraConfigurada, int casas, TDetFormato formato)
{
    if (formato == TDetFormato::tdetMascara)
        return mascaraConfigurada.isEmpty() ? MascaraDecimais(2) : mascaraConfigurada;
    return MascaraDecimais(casas);
}

} // namespace

QString FormataNumeroBR(const QString &mascara, double valor)
{
    return platform::FormatFloat(mascara.isEmpty() ? MascaraDecimais(2) : mascara, valor);
}

QString SoDigitos(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        if (c.isDigit())
            r += c;
    }
    return r;
}

QString FormataDocumentoDANFE(const QString &cnpjCpf)
{
    QString d = SoDigitos(cnpjCpf);
    if (d.isEmpty())
        return {};
    if (d.size() == 14)
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' +
               d.mid(12, 2);
    // Numbers that lost their leading zeros are filled up: fewer than 11 digits become a CPF, 12
    // or 13 a CNPJ. So 1234567000195 turns into 01234567000195 and prints as 01.234.567/0001-95.
    if (d.size() < 11)
        d = d.rightJustified(11, QLatin1Char('0'));
    else if (d.size() > 11 && d.size() < 14)
        d = d.rightJustified(14, QLatin1Char('0'));
    // The text now has exactly 14 digits, so this second call ends in the CNPJ branch above.
    if (d.size() == 14)
        return FormataDocumentoDANFE(d);
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString MascaraDecimais(int casas)
{
    if (casas <= 0)
        return QStringLiteral("0");
    // Three decimals give ",0.000".
    return QStringLiteral(",0.") + QString(casas, QLatin1Char('0'));
}

// --- TFscDFeReport ----------------------------------------------------------------------------------

TFscDFeReport::TFscDFeReport() : Sistema(QStringLiteral("Tavil - sistemas de gestão comercial")) {}

void TFscDFeReport::setNomeDocumento(const QString &valor)
{
    QString nome = valor.trimmed();
    // A blank name is ignored, so the name cannot be cleared through here.
    if (nome == m_nomeDocumento || nome.isEmpty())
        return;
    // Backslashes are turned first, so that a Windows path splits into folder and file on every
    // platform.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(nome);
    // A name that carries a folder also replaces the PDF folder: "C:\notas\123" stores "C:/notas/"
    // and, after the step below, "123.pdf".
    if (nome.contains(QLatin1Char('/'))) {
        m_pathPDF = comBarraFinal(info.path());
        nome = info.fileName();
    }
    // An extension already present is kept, whatever it is.
    if (QFileInfo(nome).suffix().isEmpty())
        nome += QStringLiteral(".pdf");
    m_nomeDocumento = nome;
}

// The result is built anew on each call and never stored, so sub-folders are not added twice and
// can change with the document or the date.
QString TFscDFeReport::PathPDF() const
{
    QString caminho = m_pathPDF.trimmed();
    if (caminho.isEmpty())
        caminho = comBarraFinal(QCoreApplication::applicationDirPath()) + QStringLiteral("pdf/");
    // The separator method is virtual and may return a folder without its final slash, so the
    // slash is put back.
    if (UsaSeparadorPathPDF)
        caminho = comBarraFinal(AplicarSeparadorPathPDF(caminho));
    return caminho;
}

void TFscDFeReport::setPathPDF(const QString &valor)
{
    QString caminho = valor.trimmed();
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (caminho == m_pathPDF)
        return;
    const QFileInfo info(caminho);
    // A last part with an extension and no slash after it counts as a file: "/tmp/nf.pdf" sets the
    // name "nf.pdf" and the folder "/tmp/". A folder with a dot in its last part must therefore be
    // passed with a final slash.
    if (!info.suffix().isEmpty() && !caminho.endsWith(QLatin1Char('/'))) {
        m_nomeDocumento = info.fileName();
        // For a bare "nf.pdf" Qt reports the folder ".", which is dropped so that only the name
        // changes and the stored folder stays.
        caminho = info.path() == QLatin1String(".") && !caminho.contains(QLatin1Char('/')) ? QString()
                                                                                           : info.path();
    }
    if (!caminho.isEmpty())
        m_pathPDF = comBarraFinal(caminho);
}

// With the default settings 5 gives "5" when decimals are not forced and "5,00" when they are.
QString TFscDFeReport::FormatarQuantidade(double valor, bool forcarDecimais) const
{
    const double fracao = valor - std::trunc(valor);
    if (!(fracao > 0) && !forcarDecimais)
        return platform::FloatToStr(valor);
    return FormataNumeroBR(textoMascara(CasasDecimais.MaskqCom, CasasDecimais.qCom(), CasasDecimais.Formato),
                           valor);
}

// Works like the quantity mask but with its own setting, which allows up to ten decimals instead
// of four.
QString TFscDFeReport::FormatarValorUnitario(double valor) const
{
    return FormataNumeroBR(
        textoMascara(CasasDecimais.MaskvUnCom, CasasDecimais.vUnCom(), CasasDecimais.Formato), valor);
}

QString TFscDFeReport::FormatarAliquota(double valor) const
{
    return FormataNumeroBR(
        textoMascara(CasasDecimais.MaskAliquota, CasasDecimais.Aliquota(), CasasDecimais.Formato), valor);
}

// --- TFscDFeDANFeReport ------------------------------------------------------------------------------

TFscDFeDANFeReport::~TFscDFeDANFeReport()
{
    // Clears the component's pointer to this object before it dies. A component freed earlier
    // reads as null and is not touched.
    setFscNFe(nullptr);
}

// Links both sides without owning the component. Passing null unlinks.
void TFscDFeDANFeReport::setFscNFe(TFscNFe *componente)
{
    TFscNFe *anterior = FscNFe();
    // Null goes on even when nothing is linked, which also clears the pointer left by a freed
    // component.
    if (componente == anterior && componente)
        return;
    // The component may have been given another DANFE since, and that link must survive.
    if (anterior && anterior->DANFE == this)
        anterior->DANFE = nullptr;
    m_fscNFe = componente;
    // The weak pointer only observes the component's life; FscNFe() returns null once it expires.
    m_vidaFscNFe = componente ? componente->Vida() : std::weak_ptr<const void>();
    if (m_fscNFe)
        m_fscNFe->DANFE = this;
}

QString TFscDFeDANFeReport::AplicarSeparadorPathPDF(const QString &caminho) const
{
    TFscNFe *const nfe = FscNFe();
    if (!nfe || nfe->NotasFiscais.Count() == 0)
        return caminho;
    // The index may be -1 for the whole list, which then files under the first document; with
    // three documents an index of 5 becomes 2. The count was checked above, so the range is never
    // empty.
    const int indice = std::clamp(FIndexImpressaoIndividual, 0, nfe->NotasFiscais.Count() - 1);
    const TNFe &doc = nfe->NotasFiscais.Items(indice).NFe();
    TConfiguracoes &conf = nfe->Config();
    // Stays empty when the literal is switched off or the model is none of those tested below.
    QString literal;
    if (conf.Arquivos.AdicionarLiteral) {
        if (doc.Ide.modelo == 55)
            literal = QStringLiteral("NFe");
        else if (doc.Ide.modelo == 65)
            literal = QStringLiteral("NFCe");
        else if (doc.Ide.modelo == 0)
            literal = nfe->GetNomeModeloDFe();
    }
    // Either the issue date of the note or the moment of this call picks the date folders.
    const platform::TDateTime data = nfe->Configuracoes.Arquivos.EmissaoPathNFe
                                         ? doc.Ide.dEmi
                                         : platform::TDateTime::fromDateTime(QDateTime::currentDateTime());
    return conf.GetPath(caminho, literal, doc.Emit.CNPJCPF, doc.Emit.IE, data, literal, true);
}

void TFscDFeDANFeReport::NaoImplementado(const QString &metodo) const
{
    // NomeClasse is virtual, so a descendant that overrides it is named in the message.
    throw EFscNFeException(metodo + QStringLiteral(" não implementado em: ") + NomeClasse());
}

void TFscDFeDANFeReport::ImprimirDANFE(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFE"));
}

void TFscDFeDANFeReport::ImprimirDANFECancelado(const TNFe *nfe)
{
    // The flag is an option the layout can read while the virtual ImprimirDANFE runs. It ends as
    // false on success and on failure alike, even if the caller had set it before, so the next
    // note is not printed as cancelled.
    Cancelada = true;
    try {
        ImprimirDANFE(nfe);
    } catch (...) {
        Cancelada = false;
        throw;
    }
    Cancelada = false;
}

void TFscDFeDANFeReport::ImprimirDANFEResumido(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFEResumido"));
}
void TFscDFeDANFeReport::ImprimirDANFEPDF(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFEPDF"));
}
// The file and stream forms do not fall back on each other: a descendant has to override both, or
// the one left out still raises.
void TFscDFeDANFeReport::ImprimirDANFEPDF(QIODevice &, const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFEPDF"));
}
void TFscDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}
void TFscDFeDANFeReport::ImprimirDANFEResumidoPDF(QIODevice &, const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}
void TFscDFeDANFeReport::ImprimirEVENTO(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirEVENTO"));
}
void TFscDFeDANFeReport::ImprimirEVENTOPDF(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirEVENTOPDF"));
}
void TFscDFeDANFeReport::ImprimirEVENTOPDF(QIODevice &, const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirEVENTOPDF"));
}
void TFscDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirINUTILIZACAO"));
}
void TFscDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}
void TFscDFeDANFeReport::ImprimirINUTILIZACAOPDF(QIODevice &, const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}

QString TFscDFeDANFeReport::SeparadorDetalhamentos() const
{
    // Takes the place of each ";" in the item details, and also opens each detail appended to a
    // product name.
    return QuebraLinhaEmDetalhamentos ? QStringLiteral("\r\n") : QStringLiteral(" - ");
}

QString TFscDFeDANFeReport::ManterCodigo(const QString &cEAN, const QString &cProd) const
{
    const QString ean = cEAN.trimmed();
    // "SEM GTIN" is what a note carries for a product without a bar code number, so the product's
    // own code is printed instead.
    if (ImprimeCodigoEan && !ean.isEmpty() && ean != QLatin1String("SEM GTIN"))
        return ean;
    return cProd.trimmed();
}

QString TFscDFeDANFeReport::ManterNomeImpresso(const QString &xNome, const QString &xFant) const
{
    return ImprimeNomeFantasia && !xFant.isEmpty() ? xFant : xNome;
}

// Commercial unit on the first line, taxable unit on the second. Quantities and unit values are
// stacked the same way, so the lines of the three columns correspond.
QString TFscDFeDANFeReport::ManterUnidades(const QString &uCom, const QString &uTrib) const
{
    QString r = uCom.trimmed();
    if (!uTrib.trimmed().isEmpty())
        r += QStringLiteral("\r\n") + uTrib.trimmed();
    return r;
}

QString TFscDFeDANFeReport::ManterQuantidades(double qCom, double qTrib) const
{
    // Decimals are forced on both lines: 2 and 24 print as "2,00" over "24,00" with the default
    // settings. The taxable quantity uses the commercial quantity's mask.
    QString r = FormatarQuantidade(qCom, true);
    if (qTrib > 0)
        r += QStringLiteral("\r\n") + FormatarQuantidade(qTrib, true);
    return r;
}

QString TFscDFeDANFeReport::ManterValoresUnitarios(double vCom, double vTrib) const
{
    QString r = FormatarValorUnitario(vCom);
    if (vTrib > 0)
        r += QStringLiteral("\r\n") + FormatarValorUnitario(vTrib);
    return r;
}

QString TFscDFeDANFeReport::ManterInfAdFisco(const TNFe &nfe) const
{
    const QString &fisco = nfe.InfAdic.infAdFisco;
    if (fisco.isEmpty())
        return {};
    // The separator is added only when complementary text exists to follow, and not after a text
    // that already ends in ";".
    if (!nfe.InfAdic.infCpl.isEmpty() && !fisco.endsWith(QLatin1Char(';')))
        return fisco + QStringLiteral("; ");
    return fisco;
}

QString TFscDFeDANFeReport::TrataDocumento(const QString &cnpjCpf) const
{
    if (cnpjCpf.isEmpty())
        return {};
    // The length of the raw text picks the label, so the number has to come as digits without
    // punctuation.
    const QString rotulo = cnpjCpf.size() == 14 ? QStringLiteral(" CNPJ: ") : QStringLiteral(" CPF: ");
    return rotulo + FormataDocumentoDANFE(cnpjCpf);
}

QString TFscDFeDANFeReport::ManterinfAdProd(const TNFe &nfe, int item) const
{
    // Empty unless the information is set to go in the description; an index out of range also
    // gives empty text.
    if (ExibeInforAdicProduto != TinfAdcProd::infDescricao || item < 0 || item >= nfe.Det.Count())
        return {};
    QString texto = nfe.Det.Items(item).infAdProd.trimmed();
    // Inner separators are replaced before the leading one is added: "a;b" becomes " - a - b" when
    // line breaks are off.
    texto.replace(QLatin1Char(';'), SeparadorDetalhamentos());
    if (!texto.isEmpty())
        texto.prepend(SeparadorDetalhamentos());
    return texto;
}

QString TFscDFeDANFeReport::ManterXPedNItemPed(const TNFe &nfe, int item) const
{
    if (!ImprimeXPedNItemPed || item < 0 || item >= nfe.Det.Count())
        return {};
    const TProd &p = nfe.Det.Items(item).Prod;
    if (p.xPed.isEmpty() && p.nItemPed.isEmpty())
        return {};
    // The leading ";" becomes the separator from the product name. With line breaks off, order 10
    // and item 2 give " - N.Pedido = 10  N.Item = 2". One of the two fields is enough, and the
    // other is then left blank.
    QString r = QStringLiteral(";N.Pedido = ") + p.xPed + QStringLiteral("  N.Item = ") + p.nItemPed;
    r.replace(QLatin1Char(';'), SeparadorDetalhamentos());
    return r;
}

QString TFscDFeDANFeReport::ManterXProd(const TNFe &nfe, int item) const
{
    if (item < 0 || item >= nfe.Det.Count())
        return {};
    // The optional parts bring their own leading separator or are empty, so plain joining is
    // enough.
    return nfe.Det.Items(item).Prod.xProd + ManterinfAdProd(nfe, item) + ManterXPedNItemPed(nfe, item);
}

QString TFscDFeDANFeReport::ManterInfCompl(const TNFe &nfe) const
{
    return nfe.InfAdic.infCpl;
}

namespace {
// Two entries give "A: x;B: y; ". An empty list would still give "; ", which is why the callers
// test for that first.
QString listaObs(const TobsContCollection &lista)
{
    QStringList partes;
    for (const auto &o : lista)
        partes << o.xCampo + QStringLiteral(": ") + o.xTexto;
    return partes.join(QLatin1Char(';')) + QStringLiteral("; ");
}
} // namespace

QString TFscDFeDANFeReport::ManterInfContr(const TNFe &nfe) const
{
    if (!ImprimeInfContr || nfe.InfAdic.obsCont.isEmpty())
        return {};
    return listaObs(nfe.InfAdic.obsCont);
}

// Unlike the taxpayer's notes, these have no option to switch them off.
QString TFscDFeDANFeReport::ManterObsFisco(const TNFe &nfe) const
{
    if (nfe.InfAdic.obsFisco.isEmpty())
        return {};
    return listaObs(nfe.InfAdic.obsFisco);
}

QString TFscDFeDANFeReport::ManterProcreferenciado(const TNFe &nfe) const
{
    if (nfe.InfAdic.procRef.isEmpty())
        return {};
    QStringList partes;
    for (const auto &p : nfe.InfAdic.procRef)
        partes << QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + p.nProc +
                      QStringLiteral(" - ORIGEM: ") + IndicadorProcessoToDescricao(p.indProc);
    // Ends in "; " like the observation lists, so another text can follow directly.
    return partes.join(QLatin1Char(';')) + QStringLiteral("; ");
}

QString TFscDFeDANFeReport::ManterVprod(Currency vProd, Currency vDesc) const
{
    // With the net option on, 100 less a discount of 10 prints as "90,00".
    return platform::FormatFloat(QStringLiteral(",0.00"), ImprimeTotalLiquido ? vProd - vDesc : vProd);
}

QString TFscDFeDANFeReport::ManterCst(TfscCRT crt, TfscCSOSNIcms csosn, TfscCSTIcms cst) const
{
    // The tax regime chooses between CST and CSOSN, but these four CST codes are printed as CST
    // under any regime.
    if (crt == TfscCRT::crtSimplesExcessoReceita || crt == TfscCRT::crtRegimeNormal ||
        cst == TfscCSTIcms::cst02 || cst == TfscCSTIcms::cst15 || cst == TfscCSTIcms::cst53 ||
        cst == TfscCSTIcms::cst61)
        return CSTIcmsToStr(cst);
    return CSOSNIcmsToStr(csosn);
}

QString TFscDFeDANFeReport::ManterdvTotTrib(Currency vTotTrib) const
{
    // With the option off a default amount is formatted, so the result is still a number and not
    // an empty text.
    return platform::FormatFloat(QStringLiteral(",0.00"), ExibeTotalTributosItem ? vTotTrib : Currency());
}

double TFscDFeDANFeReport::CalcularValorDescontoItem(const TNFe &nfe, int item) const
{
    if (item < 0 || item >= nfe.Det.Count())
        return 0;
    const auto &d = nfe.Det.Items(item);
    Currency v = d.Prod.vDesc;
    // With the option on, a discount of 10 and 5 of relieved ICMS give 15.
    // CalcularValorLiquidoItem subtracts the same two amounts, so both must change together.
    if (ExibeICMSDesoneradoComoDesconto)
        v += d.Imposto.ICMS.vICMSDeson;
    return v.toDouble();
}

double TFscDFeDANFeReport::CalcularValorDescontoTotal(const TNFe &nfe) const
{
    // Read from the note's own totals, not summed from the items.
    Currency v = nfe.Total.ICMSTot.vDesc;
    if (ExibeICMSDesoneradoComoDesconto)
        v += nfe.Total.ICMSTot.vICMSDeson;
    return v.toDouble();
}

// Starts from the gross product value and applies the parts chosen by the TVL bits. With all of
// them, 100 less 20 discount plus 3 other costs, 5 freight and 2 insurance gives 90; with
// TVLDesconto alone it gives 80.
double TFscDFeDANFeReport::CalcularValorLiquidoItem(const TNFe &nfe, int item, int componentes) const
{
    if (item < 0 || item >= nfe.Det.Count())
        return 0;
    const auto &d = nfe.Det.Items(item);
    Currency v = d.Prod.vProd;
    if (componentes & TVLDesconto) {
        v -= d.Prod.vDesc;
        if (ExibeICMSDesoneradoComoDesconto)
            v -= d.Imposto.ICMS.vICMSDeson;
    }
    if (componentes & TVLOutros)
        v += d.Prod.vOutro;
    if (componentes & (TVLFrete | TVLSeguros))
        v += d.Prod.vFrete + d.Prod.vSeg;
    return v.toDouble();
}

} // namespace tavil::fiscal
