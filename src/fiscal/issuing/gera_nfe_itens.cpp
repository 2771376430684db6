#include "fiscal/issuing/gera_nfe.h"

#include "fiscal/enums/identification_codes.h"
#include "fiscal/issuing/regras_nfe_venda.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

// The item loop, the totals, the transport, the additional data, the payments and the billing group.
namespace tavil::fiscal {

using platform::Currency;
using shared::ApenasNumeros;
using shared::MostraMensagem;
using shared::TiraCaracteresEspeciais;

bool TGeraNFe::montaItens()
{
    TContextoICMS ctx;
    ctx.simples = m_emitente.texto(QStringLiteral("SIMPLES")) == QLatin1String("S") &&
                  m_doc->Emit.CRT == TfscCRT::crtSimplesNacional;
    ctx.consumidorFinal = m_doc->Ide.indFinal == TfscConsumidorFinal::cfConsumidorFinal;
    ctx.venda = m_venda;
    ctx.taxaSTEmitente = m_taxaST;
    ctx.aliquotaSimples = m_simples.valor(QStringLiteral("ALIQUOTA"));
    int contador = 0;
    for (const TLinhaDados &item : m_itens) {
        TDetCollectionItem &det = m_doc->Det.New();
        TProd &p = det.Prod;
        p.nItem = ++contador;
        p.cProd = item.texto(QStringLiteral("ID_IDENTIFICADOR"));
        p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN");
        p.xProd = TiraCaracteresEspeciais(item.texto(QStringLiteral("DESCRICAO")));
        p.NCM = item.texto(QStringLiteral("COD_NCM")).trimmed();
        p.EXTIPI = item.texto(QStringLiteral("EXTIPI")).trimmed();
        p.CFOP = item.texto(QStringLiteral("CFOP")).trimmed();
        if (p.CFOP.isEmpty())
            p.CFOP = m_documento.texto(QStringLiteral("CFOP")).trimmed();
        p.uCom = p.uTrib = item.texto(QStringLiteral("UNI_MEDIDA")).trimmed();
        p.qCom = p.qTrib = item.valor(QStringLiteral("QTD_ITEM"));
        p.vProd = item.valor(QStringLiteral("VLR_TOTAL"));
        double unitario = item.valor(QStringLiteral("VLR_UNIT")).toDouble();
        if (unitario == 0 && p.qCom != 0)
            unitario = p.vProd.toDouble() / p.qCom.toDouble();
        p.vUnCom = p.vUnTrib = unitario;
        p.vDesc = item.valor(QStringLiteral("VLR_DESC"));
        p.vFrete = item.valor(QStringLiteral("VLR_FRETE"));
        p.vSeg = item.valor(QStringLiteral("VLR_SEGURO"));
        p.vOutro = item.valor(QStringLiteral("VLR_DESPESA"));
        p.IndTot = TfscIndicadorTotal::itSomaTotalNFe;
        det.Imposto.vTotTrib = item.valor(QStringLiteral("VLR_TOT_TRIB"));

        if (!PreencheICMSItem(det, item, ctx, m_doc->Total.ICMSTot)) {
            MostraMensagem(
                QStringLiteral("Seu sistema está configurado como empresa do SIMPLES. Neste caso é "
                               "necessário, por exigência da Legislação da NFe que se informe o CSOSN no "
                               "cadastro dos produtos do estoque \r\rConfira o campo CSOSN na ficha de "
                               "cadastro do produto"),
                platform::MessageKind::Information);
            return false;
        }
        QString erro;
        if (!PreencheIPIPISCOFINSItem(det, item, erro)) {
            MostraMensagem(erro, platform::MessageKind::Information);
            return false;
        }
    }
    return true;
}

void TGeraNFe::montaTotais()
{
    TICMSTot &t = m_doc->Total.ICMSTot;
    const TLinhaDados &d = m_documento;
    t.vBC = d.valor(QStringLiteral("TOT_BC_ICMS"));
    t.vICMS = d.valor(QStringLiteral("TOT_ICMS"));
    t.vICMSDeson = d.valor(QStringLiteral("TOT_VLR_ICM_DESO"));
    t.vBCST = d.valor(QStringLiteral("TOT_BC_ST"));
    t.vST = d.valor(QStringLiteral("TOT_ST"));
    t.vFCPST = d.valor(QStringLiteral("TOT_FCP_ST"));
    t.vProd = d.valor(QStringLiteral("TOT_PRODUTO"));
    t.vFrete = d.valor(QStringLiteral("TOT_FRETE"));
    t.vSeg = d.valor(QStringLiteral("TOT_SEGURO"));
    t.vDesc = d.valor(QStringLiteral("TOT_DESCONTO"));
    t.vOutro = d.valor(QStringLiteral("TOT_DESPESA"));
    t.vIPI = d.valor(QStringLiteral("TOT_IPI"));
    t.vPIS = d.valor(QStringLiteral("TOT_PIS"));
    t.vCOFINS = d.valor(QStringLiteral("TOT_COFINS"));
    t.vTotTrib = d.valor(QStringLiteral("TOT_TOTTRIB"));
    t.vNF = d.valor(QStringLiteral("TOT_NF"));
}

bool TGeraNFe::montaTransporte()
{
    TTransp &t = m_doc->Transp;
    const QString frete = m_documento.texto(QStringLiteral("TIPO_FRETE")).trimmed();
    if (frete == QLatin1String("0"))
        t.modFrete = TfscModalidadeFrete::mfContaEmitente;
    else if (frete == QLatin1String("1"))
        t.modFrete = TfscModalidadeFrete::mfContaDestinatario;
    else if (frete == QLatin1String("2"))
        t.modFrete = TfscModalidadeFrete::mfContaTerceiros;
    else if (frete == QLatin1String("3"))
        t.modFrete = TfscModalidadeFrete::mfProprioRemetente;
    else if (frete == QLatin1String("4"))
        t.modFrete = TfscModalidadeFrete::mfProprioDestinatario;
    else if (frete == QLatin1String("9") || frete.isEmpty())
        t.modFrete = TfscModalidadeFrete::mfSemFrete;

    const TLinhaDados &c = m_transportador;
    if (!c.texto(QStringLiteral("NOME")).trimmed().isEmpty()) {
        t.Transporta.CNPJCPF = ApenasNumeros(c.texto(QStringLiteral("CNPJ")));
        t.Transporta.xNome = c.texto(QStringLiteral("NOME"));
        t.Transporta.IE = ApenasNumeros(c.texto(QStringLiteral("INSC_ESTAD")));
        t.Transporta.xEnder =
            shared::TiraEspacos(TiraCaracteresEspeciais(c.texto(QStringLiteral("ENDERECO"))));
        t.Transporta.xMun = TiraCaracteresEspeciais(c.texto(QStringLiteral("CIDADE")));
        t.Transporta.UF = c.texto(QStringLiteral("SIGLA_UF")).trimmed();
    }
    QString placa;
    for (const QChar ch : c.texto(QStringLiteral("PLA_VEICULO")).toUpper())
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
            (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')))
            placa += ch;
    const QString ufPlaca = c.texto(QStringLiteral("UF_VEICULO")).trimmed();
    if (placa.size() >= 6 && placa.size() <= 7 && !ufPlaca.isEmpty()) {
        t.veicTransp.placa = placa;
        t.veicTransp.UF = ufPlaca;
    } else if ((!c.texto(QStringLiteral("PLA_VEICULO")).trimmed().isEmpty() || !ufPlaca.isEmpty())) {
        MostraMensagem(QStringLiteral("Placa ou UF da Placa da Transportadora não cadastrada corretamente"),
                       platform::MessageKind::Information);
        return false;
    }
    const int volumes = m_documento.inteiro(QStringLiteral("QTD_VOLUME"));
    if (volumes > 0) {
        TVolCollectionItem &v = t.Vol.New();
        v.qVol = volumes;
        v.esp = TiraCaracteresEspeciais(m_documento.texto(QStringLiteral("ESPECIE")));
        v.marca = TiraCaracteresEspeciais(m_documento.texto(QStringLiteral("MARCA")));
        v.nVol = TiraCaracteresEspeciais(m_documento.texto(QStringLiteral("NUM_VOLUME")));
        v.pesoL = m_documento.valor(QStringLiteral("PES_LIQUIDO"));
        v.pesoB = m_documento.valor(QStringLiteral("PES_BRUTO"));
    }
    return true;
}

void TGeraNFe::montaInformacoes()
{
    QString texto = m_documento.texto(QStringLiteral("INF_COMPLEMENTAR")).trimmed();
    texto.replace(QLatin1String("\r\n"), QLatin1String("|")).replace(QLatin1Char('\n'), QLatin1Char('|'));
    for (const QString &chave : {QStringLiteral("NFE-MENSAGEM1"), QStringLiteral("NFE-MENSAGEM2"),
                                 QStringLiteral("NFE-MENSAGEM3")}) {
        const QString mensagem = shared::LeParametro(m_conexao, chave).trimmed();
        if (!mensagem.isEmpty())
            texto += (texto.isEmpty() ? QString() : QStringLiteral("|")) + mensagem;
    }
    m_doc->InfAdic.infCpl = texto;
}

void TGeraNFe::montaPagamentosCobranca()
{
    Currency cashback;
    if (m_versao400) {
        TDadosPagamento d;
        d.totalNF = m_documento.valor(QStringLiteral("TOT_NF"));
        d.troco = m_documento.valor(QStringLiteral("VLR_TROCO"));
        d.idFmaPgto = m_documento.inteiro(QStringLiteral("ID_FMAPGTO"));
        d.preFatura = m_preFatura;
        d.hoje = QDate::currentDate();
        d.homologacao = m_doc->Ide.tpAmb == TfscTipoAmbiente::taHomologacao;
        d.cnpjEmitente = m_emitente.texto(QStringLiteral("CNPJ"));
        cashback = PreenchePagamentos(*m_doc, m_pagamentos, d);
    }
    PreencheCobranca(*m_doc, m_parcelas, m_documento.data(QStringLiteral("DT_EMISSAO")), m_versao400,
                     cashback);
    if (m_doc->Cobr.Dup.Count() > 0)
        m_doc->Cobr.Fat.nFat = m_documento.texto(QStringLiteral("NF_NUMERO"));
}

} // namespace tavil::fiscal
