#pragma once

#include <vector>

#include <QString>

#include "backoffice/documents/sale/model/impostos_nfvenda.h"
#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"

// The sale invoice being edited, without widgets: the in-memory datasets of TFormNFVenda (header, lines and
// their companions) and the form's state fields. The window owns one and binds its controls to the
// datasets; the save reads it; tests fill it directly.
namespace tavil::backoffice::sale {

// The private state fields of TFormNFVenda that the datasets' rules and the computation use.
struct TEstadoNFVenda
{
    int Tag = 0; // 0 new invoice, 1 a recorded invoice being changed
    bool bshowing = false;
    QString sEstado, ufEmitente, sItensImportados, sCampoAtacadoItens, sNFeVersao;
    Currency cAdicionar_Ao_Limite_Disponivel, csimples_aliquota;
    int wnum_item = 0;
    int id_cliente = 0;
    QString CFOPAntigo, FObsAnterior;
    bool Prefatura = false, Prefatura_Condicional = false, bDescontoCondicional = false;
    bool bCamposImpostosManual = false, bExcluirVlrICMS_BasePISCOFINS = false, bZerarPISCOFINS_CST05 = false;
    Currency cVLR_Fatura;
    // The instalments' interest a press of "&Finalizar" put into the header's other expenses (and so into
    // VLR_TOTAL) in this opening: taken out before the billed amount is computed again. A recorded invoice
    // opens with its interest out of the expenses (0 here).
    Currency jurosNoTotal;
    bool bVlrManualImp = false;
    Currency cVlrDescAtual, FVlrFreteAtual, FVlrSeguroAtual, FVlrDespAcesAtual;
    Currency cTotalDesc_IPI, cTotalDesc_ST, cTotalDesc_FCP_ST, cTotalDesc_Original, cTotalDescDif;
    QString sIND_IE_DEST, sTipoCont;
    QString FTaxa_CFe_NfVenda, FEmitente_CRT, FNFe_RateioICMS, FCalcula_FCP_Interno,
        FNFe_Substrair_ICMS_Deson;
    bool MostrouMSG_CliUF = false;
    // Imported lines met the question whether the lines take the nature's CFOP (asked no more), and a Yes
    // for them (later replications give imported lines the CFOP without asking).
    bool bPerguntouDAV = false, bCfop_atribuir_itensDAV = false;
    bool bAjustadaDifGerencial = false;
    // The nature imports the products' complementary information into the lines' remarks.
    bool bAtribuirInfComplementar = false;
    int iCtaPlaConjugada = 0;
    int TEM_ST = 0;
    // An NF-e recorded as the invoice's referenced document by the import (origin 6), and the total of the
    // services left out when an import took only the products.
    int iImportaID = 0, iImportaTipo = 0;
    Currency cImportacaoDiferencaServicos;

    // Controls the computation reads: "Venda Interna", the recipient's IE menu, the main CFOP, the freight
    // combo, whether a carrier is shown and the chart-account picker's key.
    bool cbVendaInterna = false;
    // What the last import asked of the "Venda Interna" box after a line without product or a coupon line:
    // 0 nothing, 1 enable it, 2 disable and untick it, 3 disable it. The window applies it and clears it.
    int iVendaInternaImportacao = 0;
    bool NaoContribuinte1 = false;
    bool Isento1 = false;
    QString EditCFOP;
    QString ComboBoxFrete;
    bool bTransportadoraExibida = false;
    int dblPlanoContas = 0;

    // What the last computation showed beside the header (relieved ICMS, monophase ICMS) and whether the
    // manual recomputation opened the header's tax edits.
    TSomasImpostos somasImpostos;
    bool bImpostosCabecalhoEditaveis = false;
};

class TDadosNFVenda
{
public:
    TDadosNFVenda();
    TDadosNFVenda(const TDadosNFVenda &) = delete;
    TDadosNFVenda &operator=(const TDadosNFVenda &) = delete;

    platform::dataset::ClientDataSet CDSNFVENDA;
    platform::dataset::ClientDataSet cdsNFV_Item;
    platform::dataset::ClientDataSet cdsValorOriginalItem;
    platform::dataset::ClientDataSet memBC;
    platform::dataset::ClientDataSet cdsLoteExclusao;
    platform::dataset::ClientDataSet cdsRetReferenciar;
    platform::dataset::ClientDataSet cdsJurosParcelamento;
    platform::dataset::ClientDataSet memItemMensagem;
    platform::dataset::ClientDataSet cdsLoteNFVenda;
    platform::dataset::ClientDataSet CDSNFV_SERIAL;
    platform::dataset::ClientDataSet CDSCONTA_RECEBER;
    platform::dataset::ClientDataSet cdsPagamentos;
    // The references to other fiscal documents typed by hand (the return-origin search's list): ID_NFVVINCMAN
    // (0 or less until recorded), CHAVE, DT_EMISSAO, MODELO, SERIE, NUMERO, FINALIDADE, CNPJ and UF (the
    // state's abbreviation chosen for the reference).
    platform::dataset::ClientDataSet CDSNFVENDA_VINCULO_MANUAL;

    TEstadoNFVenda estado;

    // Every dataset empty and open; the header holds one new invoice with its defaults.
    void NovaNota();

    // A line added in this form ("I"), current and in insert state; the caller fills and posts it.
    void NovaLinha();
    // Deletes the current line: a recorded one stays marked "D" (hidden), a new one is removed.
    void ExcluiLinha();

    // SUM(VLR_TOTPROD) and SUM(VLR_TOTSERV) over the live lines.
    Currency SOMAPRODUTOS() const;
    Currency SOMASERVICOS() const;

    // The live lines, the header and the computation's state as plain rows, in the lines' order.
    std::vector<TLinhaImpostos> LinhasImpostos() const;
    TCabecalhoImpostos CabecalhoImpostos() const;
    TEstadoImpostos EstadoImpostos() const;
    // Writes a computation's result back: only fields whose value changed; the current line is kept.
    void AplicaResultado(const TResultadoImpostos &resultado);

    // The NUM_ITEM of the current line (0 when none).
    int NumItemAtual() const;
};

// The field names of the line dataset, in their order (the structure of V_NFV_ITEM's lines).
QStringList CamposItemNFVenda();
QStringList CamposCabecalhoNFVenda();

} // namespace tavil::backoffice::sale
