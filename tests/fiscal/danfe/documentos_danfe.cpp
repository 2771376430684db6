/*
 * Builds the fiscal documents that the DANFE tests print and links the report component to its
 * NF-e component. NFeAutorizada starts from the writer tests' base document, replaces the items,
 * sums the totals from them and fills in the protocol; NFCeAutorizada turns that result into a
 * consumer receipt. RefazChave ties the header to the access key, so it has to run after the last
 * header change and before the key is copied elsewhere.
 */
#include "documentos_danfe.h"

#include <QDate>
#include <QTime>

#include "../nfe/nfe_writer_docs.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "pdf_ferramentas.h"

namespace tavil::testes::danfe {

using namespace tavil::fiscal;
using platform::Currency;
using platform::TDateTime;

void RefazChave(TNFe &n)
{
    // The enum counts emission types from 0 while the key's digit starts at 1, hence the + 1.
    const QString chave = MontaChaveAcesso(n.Ide.cUF, n.Ide.dEmi, n.Emit.CNPJCPF, n.Ide.modelo, n.Ide.serie,
                                           n.Ide.nNF, int(n.Ide.tpEmis) + 1, n.Ide.cNF);
    n.infNFe.ID = QStringLiteral("NFe") + chave;
    // The last of the 44 digits is the check digit, which the header repeats.
    n.Ide.cDV = chave.right(1).toInt();
    n.procNFe.chNFe = chave;
}

TNFe NFeAutorizada(int itens)
{
    TNFe n;
    n.Assign(*nfe::DocumentoBase(55));
    n.Ide.tpAmb = TfscTipoAmbiente::taProducao;
    n.Det.Clear();
    for (int i = 0; i < itens; ++i) {
        TDetCollectionItem &d = nfe::NovoItem(n);
        // Zero-padded to four places: the first item is P0001.
        d.Prod.cProd = QStringLiteral("P%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        d.Prod.xProd = QStringLiteral("PRODUTO DE TESTE NÚMERO %1").arg(i + 1);
        d.Prod.qCom = d.Prod.qTrib = 2;
        d.Prod.vUnCom = d.Prod.vUnTrib = 617.25;
        // The amounts agree with each other: 2 x 617.25 = 1234.50, and 18% of that is 222.21.
        d.Prod.vProd = Currency::fromDouble(1234.50);
        d.Imposto.ICMS.CST = TfscCSTIcms::cst00;
        d.Imposto.ICMS.vBC = d.Prod.vProd;
        d.Imposto.ICMS.pICMS = 18;
        d.Imposto.ICMS.vICMS = Currency::fromDouble(222.21);
        d.Imposto.vTotTrib = Currency::fromDouble(300.10);
    }
    TICMSTot &t = n.Total.ICMSTot;
    // Clears the totals inherited from the base document; otherwise the sums below would start
    // from its values.
    t = TICMSTot();
    for (const auto &d : n.Det) {
        t.vBC += d.Imposto.ICMS.vBC;
        t.vICMS += d.Imposto.ICMS.vICMS;
        t.vProd += d.Prod.vProd;
        t.vTotTrib += d.Imposto.vTotTrib;
    }
    // No discount, freight or other charge is added, so three items give 3 x 1234.50 = 3703.50,
    // and the single payment covers exactly that.
    t.vNF = t.vProd;
    n.pag.Clear();
    TpagCollectionItem &p = n.pag.New();
    p.tPag = TfscFormaPagamento::fpDinheiro;
    p.vPag = t.vNF;
    n.InfAdic.infCpl = QStringLiteral("Pedido 4711;Entregar no período da manhã");
    RefazChave(n);
    TProcNFe &pr = n.procNFe;
    pr.tpAmb = TfscTipoAmbiente::taProducao;
    pr.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    pr.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 21, 5));
    pr.nProt = QStringLiteral("135240000012345");
    pr.digVal = QStringLiteral("bWVzbW8gZGlnZXN0");
    // Signature and protocol carry the same digest, as they do in an authorised document.
    n.Signature.DigestValue = pr.digVal;
    pr.cStat = 100;
    pr.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    pr.Versao = QStringLiteral("4.00");
    return n;
}

TNFe NFCeAutorizada()
{
    TNFe n = NFeAutorizada(3);
    n.Ide.modelo = 65;
    n.Ide.tpImp = TfscTipoImpressao::tiNFCe;
    n.Dest.CNPJCPF = QStringLiteral("12345678909");
    n.Dest.xNome = QStringLiteral("CONSUMIDOR DE TESTE");
    // The model is part of the key, and the QR-code text below embeds the key, so the rebuild has
    // to come between the two.
    RefazChave(n);
    n.infNFeSupl.qrCode = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") +
                          n.procNFe.chNFe + QStringLiteral("|2|2|1|0A1B2C3D4E5F60718293A4B5C6D7E8F901234567");
    n.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
    return n;
}

void PreparaDanfe(TFscNFeDANFEFR &danfe, TFscNFe &nfe, const QString &pasta)
{
    GaranteAplicacao();
    danfe.setFscNFe(&nfe);
    danfe.setPathPDF(pasta);
    danfe.FastFile = QStringLiteral("Fast\\DANFeRetrato.fr3");
    danfe.MostraPreview = false;
}

} // namespace tavil::testes::danfe
