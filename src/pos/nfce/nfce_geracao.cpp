// GerarNFCe: the NFC-e tree of a recorded sale (identification, issuer, recipient, totals, transport,
// intermediary, additional information, technical responsible, payments); the items in
// nfce_geracao_itens.cpp.
#include "fiscal/enums/identification_codes.h"
#include "fiscal/issuing/linha_dados.h"
#include "fiscal/issuing/regras_nfe_totais.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_destinatario.h"
#include "pos/nfce/nfce_geracao_impl.h"
#include "pos/nfce/nfce_identificacao.h"
#include "pos/nfce/nfce_pagamentos.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using fiscal::TLinhaDados;
using platform::Currency;
using shared::ApenasNumeros;
using shared::TiraCaracteresEspeciais;

namespace {

// Turns a recorded sale into the NFC-e document tree. GerarNFCe settles the contingency situation
// and reads the sale, then either loads the stored contingency XML or has MontaNFCe build the
// document. The build order matters: the identification decides on delivery and intermediary, the
// items must exist before the totals are summed, and the payments need the finished vNF. Emission
// moment, batch number and poverty-fund total are kept in members of TNFCe, so they outlast the
// step that sets them.
QString ieEmitente()
{
    const QString ie = TEmitente::INSC_ESTAD.trimmed().toUpper();
    return (ie == QLatin1String("ISENTO") || ie == QLatin1String("ISENTA"))
               ? QStringLiteral("ISENTO")
               : ApenasNumeros(TEmitente::INSC_ESTAD);
}

// The result is a number, so leading zeros go: "01310-100" gives 1310100. Text without digits
// gives 0.
int cep(const QString &texto)
{
    const QString d = ApenasNumeros(texto);
    return d.isEmpty() ? 0 : d.toInt();
}

} // namespace

// Parameters and sale are read in one read-only transaction. MontaNFCe looks the parameters up by
// name, so one it needs has to be in this list; a name missing from the map reads as empty text or
// as the default given to value().
void TNFCe::LeDadosNFCe(int iIDNFVenda, TDadosGeracaoNFCe &g)
{
    platform::db::Connection &c = *m_connection;
    platform::db::Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    g.parametros = shared::LeParametrosCompartilhados(
        c, t,
        {QStringLiteral("NFCE_VERSAO"), QStringLiteral("NFE_REFERENCIA_NO_XML"),
         QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("NFE_EXCLUIR_VLRICMS_PISCOFINS"),
         QStringLiteral("NFCE_DADOS_INTERMEDIADOR"), QStringLiteral("EMITENTE_CRT"),
         QStringLiteral("NFCE_DECRETO_56670"), QStringLiteral("NFE_SUBTRAIR_ICMS_DESON")});
    LeDadosGeracaoNFCe(c, t, iIDNFVenda, g);
}

void TNFCe::GerarNFCe(int iIDNFVenda, fiscal::TFscNFe &nfe, bool bRecriar)
{
    const TSituacaoContingencia situacao = VerificaContingencia(iIDNFVenda);
    TDadosGeracaoNFCe g;
    LeDadosNFCe(iIDNFVenda, g);
    // Set before the reload branch, so the batch number is also there when the stored XML is used.
    sNumLote = NumeroLoteNFCe(QDate::currentDate(), g.venda.cabecalho.modelo, g.venda.cabecalho.serie,
                              g.venda.cabecalho.numero);
    // The stored document is taken as it is: MontaNFCe does not run, and `bRecriar` has no effect.
    if (situacao == TSituacaoContingencia::RecarregaXML) {
        CarregaXMLContingencia(iIDNFVenda, nfe);
        return;
    }
    MontaNFCe(g, nfe, situacao == TSituacaoContingencia::EmContingencia, bRecriar);
}

void TNFCe::MontaNFCe(const TDadosGeracaoNFCe &g, fiscal::TFscNFe &nfe, bool contingencia, bool bRecriar)
{
    using namespace fiscal;
    NotaFiscal &nf = nfe.NotasFiscais.Add();
    TNFe &doc = nf.NFe();
    const TCabecalhoVendaPdv &cabecalho = g.venda.cabecalho;
    // Recreating a document keeps the date and time recorded with the sale; a new one takes the
    // current moment.
    if (bRecriar) {
        hEmissao = cabecalho.hora;
        dEmissao = cabecalho.emissao;
    } else {
        // Relogio, when set, replaces the system clock. One reading gives both date and time, so
        // they cannot fall on different sides of midnight.
        const QDateTime agora = Relogio ? Relogio() : QDateTime::currentDateTime();
        hEmissao = agora.time();
        dEmissao = agora.date();
    }
    TDadosIdentificacaoNFCe di;
    di.ambiente = nfe.Configuracoes.WebServices.Ambiente;
    di.contingencia = contingencia;
    di.inicioContingencia = hContingencia;
    di.motivoContingencia = sMotivoContingencia;
    di.dadosIntermediador =
        g.parametros.value(QStringLiteral("NFCE_DADOS_INTERMEDIADOR")) == QLatin1String("S");
    di.chave = g.chave;
    di.emissao = QDateTime(dEmissao, hEmissao);
    di.versaoProcesso = QStringLiteral("f-") + shared::VersaoProgramaEmbutida().left(4);
    di.cidadeEmitente = TEmitente::ID_CIDADE;
    // Outside contingency the emission form that `nfe` arrived with stays in force.
    if (di.contingencia)
        nfe.Configuracoes.Geral.FormaEmissao = TfscTipoEmissao::teOffLine;
    PreencheIdentificacaoNFCe(doc, cabecalho, di);
    // Refers to the identification just filled in; presence, intermediary and environment are read
    // from it below, so it has to be complete by here.
    const TIde &ide = doc.Ide;
    const bool entrega = ide.indPres == TfscPresencaComprador::pcEntregaDomicilio;

    // Issuer.
    TEmit &e = doc.Emit;
    e.CNPJCPF = ApenasNumeros(TEmitente::CNPJ);
    e.IE = ieEmitente();
    e.xNome = TiraCaracteresEspeciais(TEmitente::NOME);
    e.xFant = TiraCaracteresEspeciais(TEmitente::NOME_FANTA);
    e.EnderEmit.fone = ApenasNumeros(TEmitente::DDD_COMER) + ApenasNumeros(TEmitente::FONE_COMER);
    // Without digits the field keeps its initial value.
    if (!ApenasNumeros(TEmitente::END_CEP).isEmpty())
        e.EnderEmit.CEP = cep(TEmitente::END_CEP);
    e.EnderEmit.xLgr =
        TiraCaracteresEspeciais(TEmitente::END_TIPO + QLatin1Char(' ') + TEmitente::END_LOGRAD).trimmed();
    e.EnderEmit.nro = TEmitente::END_NUMERO;
    e.EnderEmit.xCpl = TiraCaracteresEspeciais(TEmitente::END_COMPLE);
    e.EnderEmit.xBairro = TiraCaracteresEspeciais(TEmitente::END_BAIRRO);
    e.EnderEmit.cMun = TEmitente::ID_CIDADE;
    e.EnderEmit.xMun = TiraCaracteresEspeciais(TEmitente::CIDADE);
    e.EnderEmit.UF = TEmitente::UF;
    e.EnderEmit.cPais = 1058;
    e.EnderEmit.xPais = QStringLiteral("BRASIL");
    e.IM = ApenasNumeros(TEmitente::INSC_MUNIC);
    // Punctuation goes before the cut, so "4711-3/02" gives the full "4711302".
    e.CNAE = ApenasNumeros(TEmitente::CNAE).left(7);
    bool crtOk = false;
    // A missing or unrecognised EMITENTE_CRT falls back to the normal regime.
    const TfscCRT crt = StrToCRT(crtOk, g.parametros.value(QStringLiteral("EMITENTE_CRT")).trimmed());
    e.CRT = crtOk ? crt : TfscCRT::crtRegimeNormal;

    MontaDestinatarioNFCe(doc, g.venda);

    // This member outlives one document and is read after the items for the FECOP text, so an
    // amount left from an earlier build must not remain.
    cTotalFCP = Currency();
    MontaItensNFCe(*this, doc, g, bRecriar);

    // Services and retentions.
    TISSQNtot &iss = doc.Total.ISSQNtot;
    // The service period follows the sale's recorded date, even when the document itself is issued
    // with the current one.
    iss.dCompet = platform::TDateTime::fromDate(cabecalho.emissao);
    const TTotaisVendaPdv &totais = g.venda.totais;
    iss.vServ = totais.servicos;
    iss.vBC = totais.baseISS;
    iss.vISS = totais.iss;
    iss.vPIS = totais.pisServicos;
    iss.vCOFINS = totais.cofinsServicos;
    // Every total that adds up the items is the sum of the groups the items carry, vNF by the layout's
    // formula over them.
    fiscal::SomaTotaisDosItens(doc);
    // Retentions are filled in only for a sale with services. The IRRF base is the whole service
    // amount, given only when tax was withheld: services of 1000.00 with 15.00 withheld give a
    // base of 1000.00.
    if (iss.vServ > Currency()) {
        TretTrib &ret = doc.Total.retTrib;
        ret.vRetPIS = Currency();
        ret.vRetCOFINS = Currency();
        ret.vRetCSLL = totais.retencaoCSLL;
        if (totais.retencaoIRRF > Currency())
            ret.vBCIRRF = iss.vServ;
        ret.vIRRF = totais.retencaoIRRF;
        ret.vBCRetPrev = Currency();
        ret.vRetPrev = Currency();
    }

    // Technical responsible.
    if (CSRTLiberado) {
        const auto ajuste = [](const char *chave) {
            return shared::LeConfiguracaoInstalacao(QStringLiteral("SUPORTE_NFE"), QString::fromLatin1(chave))
                .trimmed();
        };
        doc.infRespTec.CNPJ = ApenasNumeros(ajuste("RESP_TEC_CNPJ"));
        doc.infRespTec.xContato = ajuste("RESP_TEC_CONTATO");
        doc.infRespTec.email = ajuste("RESP_TEC_EMAIL");
        doc.infRespTec.fone = ApenasNumeros(ajuste("RESP_TEC_FONE"));
    }

    // Transport.
    if (entrega) {
        // On home delivery the issuer pays the freight and is also the carrier, so its own data
        // are repeated here.
        doc.Transp.modFrete = TfscModalidadeFrete::mfContaEmitente;
        TTransporta &tr = doc.Transp.Transporta;
        tr.CNPJCPF = ApenasNumeros(TEmitente::CNPJ);
        tr.xNome = TiraCaracteresEspeciais(TEmitente::NOME);
        tr.IE = ieEmitente();
        // The final trim removes the space left behind when the complement is empty.
        tr.xEnder = (TiraCaracteresEspeciais(TEmitente::END_TIPO + QLatin1Char(' ') + TEmitente::END_LOGRAD) +
                     QLatin1Char(' ') + TEmitente::END_NUMERO + QLatin1Char(' ') +
                     TiraCaracteresEspeciais(TEmitente::END_COMPLE))
                        .trimmed();
        tr.xMun = TiraCaracteresEspeciais(TEmitente::CIDADE);
        tr.UF = TEmitente::UF;
    } else {
        doc.Transp.modFrete = TfscModalidadeFrete::mfSemFrete;
    }

    // Intermediary.
    if (ide.indIntermed == TindIntermed::iiOperacaoComIntermediador) {
        // A sale marked as intermediated but without a recorded intermediary gets blank fields, as
        // an empty optional is replaced by a default one.
        const TIntermediadorVendaPdv im = g.venda.intermediador.value_or(TIntermediadorVendaPdv());
        doc.infIntermed.CNPJ = ApenasNumeros(im.cpfCnpj);
        doc.infIntermed.idCadIntTran = im.identificacaoUsuario;
    }

    // Additional information.
    doc.InfAdic.infCpl = g.venda.ComplementoDocumento();
    if (cTotalFCP > Currency())
        doc.InfAdic.infCpl += QLatin1Char(' ') + fiscal::TextoFECOP(cTotalFCP).chopped(1);

    // Payments.
    TDadosPagamentosNFCe dp;
    // Taken after SomaTotaisDosItens, since the payments work with the document's final total.
    dp.totalNF = doc.Total.ICMSTot.vNF;
    // Parameter and component must both say 4.00. An absent parameter counts as 4.00, while one
    // present but empty does not.
    dp.versao400 =
        g.parametros.value(QStringLiteral("NFCE_VERSAO"), QStringLiteral("4.00")) == QLatin1String("4.00") &&
        nfe.Configuracoes.Geral.VersaoDF == TfscVersaoDF::ve400;
    dp.ufEmitente = TEmitente::UF;
    dp.cnpjEmitente = TEmitente::CNPJ;
    dp.decreto56670 = g.parametros.value(QStringLiteral("NFCE_DECRETO_56670")) == QLatin1String("S");
    dp.homologacao = ide.tpAmb == TfscTipoAmbiente::taHomologacao;
    dp.convertidaDeCupom = g.convertidaDeCupom;
    PreenchePagamentosNFCe(doc, g.venda, dp);
}

} // namespace tavil::pos
