#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "fiscal/issuing/linha_dados.h"
#include "platform/core/currency.h"

// One line of a fiscal document as the item rules read it: the product's fiscal description, the line's
// quantities and amounts, its ICMS, substitution, poverty-fund, IPI, PIS, COFINS and ISS figures, the
// product's fuel row and the line's batches. The NF-e fills it from its item view's row; the till from its
// sale's value. An empty text or a zero amount is a column that was null.
namespace tavil::fiscal {

// The product's fuel row (TB_EST_PRODUTO_COMBUSTIVEL).
struct TCombustivelItemFiscal
{
    QString descricaoANP;
    platform::Currency percentualGLP;
    platform::Currency percentualGNn;
    platform::Currency percentualGNi;
    platform::Currency valorPartida;
    platform::Currency percentualBiodiesel;
    platform::Currency quantidadeTributavel; // QTD_TRIBUTAVEL: the taxable units of one commercial unit
    QString unidadeTributavel;
    platform::Currency quantidadeBaseICMS; // QTD_TRIBUTADA_BC_ICMS
    platform::Currency adRem;
    platform::Currency quantidadeRetida; // QTD_TRIB_RET
    platform::Currency adRemRetido;      // ADREMRET
    platform::Currency percentualReducaoAdRem;
    QString motivoReducao;
    platform::Currency diferimento; // PDIF
    int aliquotaFixa = 0;

    bool operator==(const TCombustivelItemFiscal &) const = default;
};

// A batch of the line with what was sold of it.
struct TLoteItemFiscal
{
    QString numero;
    bool temQuantidade = false; // the row carries the quantity sold
    platform::Currency quantidade;
    QDate fabricacao;
    QDate validade;

    bool operator==(const TLoteItemFiscal &) const = default;
};

struct TItemFiscal
{
    qint64 idItem = 0;     // the line's key
    QString identificador; // the product's code as text
    QString produto;       // the product's description
    QString descricao;     // the line's description
    QString referencia;
    int tipoItem = 0; // 9: a service
    QString cfop;
    QString unidade;
    QString ncm;
    QString cest;
    QString codigoBarras;
    QString anp;
    QString origemProduto;
    QString codigoServico; // the service-list code
    QString gradeSerie;    // "G" a grid product, "S" one with serial numbers
    QString nivel1;
    QString nivel2;
    platform::Currency estoqueAtual;
    // Medicine, scale and benefit.
    QString codigoAnvisa;
    platform::Currency precoMaximoConsumidor; // PMC
    QString motivoIsencaoMedicamento;
    QString indicadorEscala;
    QString cnpjFabricante;
    QString codigoBeneficio;
    QString fci;
    // The customer's order and export.
    QString pedidoCompra;
    QString itemPedidoCompra;
    platform::Currency quantidadeTributavel;
    platform::Currency unitarioTributavel;
    QString drawback;
    QString registroExportacao;
    QString chaveExportacao;
    platform::Currency quantidadeExportada;
    // Quantities and amounts.
    platform::Currency quantidade;
    platform::Currency unitario;
    platform::Currency total;
    platform::Currency desconto;
    platform::Currency frete;
    platform::Currency seguro;
    platform::Currency despesas;
    platform::Currency tributosAproximados;
    // ICMS and substitution.
    QString cstICMS;
    QString csosn;
    platform::Currency baseICMS;
    platform::Currency percentualBaseICMS;
    platform::Currency aliquotaICMS;
    platform::Currency valorICMS;
    platform::Currency diferimento;
    platform::Currency mva;
    platform::Currency percentualBaseST;
    platform::Currency baseST;
    platform::Currency aliquotaSTDestino;
    platform::Currency valorST;
    platform::Currency icmsEfetivo;
    platform::Currency icmsSubstituto;
    platform::Currency icmsDesonerado;
    int motivoDesoneracao = 0;
    // Poverty fund.
    platform::Currency percentualFCP;
    platform::Currency valorFCP;
    platform::Currency baseFCP;
    platform::Currency baseFCPST;
    platform::Currency percentualFCPST;
    platform::Currency valorFCPST;
    platform::Currency baseFCPSTRetido;
    platform::Currency percentualFCPSTRetido;
    platform::Currency valorFCPSTRetido;
    platform::Currency fcpPartilha; // VLR_FCP_PART
    // IPI, PIS, COFINS and ISS.
    QString cstIPI;
    QString enquadramentoIPI;
    platform::Currency baseIPI;
    platform::Currency aliquotaIPI;
    platform::Currency valorIPI;
    platform::Currency valorUnidadeIPI;
    QString cstPIS;
    platform::Currency basePIS;
    platform::Currency percentualBasePIS;
    platform::Currency aliquotaPIS;
    platform::Currency valorPIS;
    QString cstCOFINS;
    platform::Currency baseCOFINS;
    platform::Currency percentualBaseCOFINS;
    platform::Currency aliquotaCOFINS;
    platform::Currency valorCOFINS;
    platform::Currency baseISS;
    platform::Currency aliquotaISS;
    platform::Currency valorISS;

    std::optional<TCombustivelItemFiscal> combustivel;
    std::vector<TLoteItemFiscal> lotes;

    // The product's code as a number (0 when it is not one).
    int idProduto() const { return identificador.trimmed().toInt(); }

    bool operator==(const TItemFiscal &) const = default;
};

// The fuel row and the batch rows as the record carries them.
TCombustivelItemFiscal CombustivelDaLinha(const TLinhaDados &combustivel);
std::vector<TLoteItemFiscal> LotesDasLinhas(const TLinhas &lotes);

// The record of an item view's row (V_NFV_ITEM, V_NFC_ITEM), with its product's fuel row (none when null or
// empty) and its batch rows.
TItemFiscal ItemFiscalDaLinha(const TLinhaDados &item, const TLinhaDados *combustivel = nullptr,
                              const TLinhas &lotes = {});

} // namespace tavil::fiscal
