#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

// The records of the promotions service: promotion types, the fetched promotions and articles, the
// payment forms a promotion is limited to, and the upload records of sales and daily closings.
namespace tavil::backoffice {

enum TTipoPromocoes {
    LLEVA_PAGA,
    DESCUENTO_VARIABLE,
    PRECIO_FIJO,
    ADICIONAL_DESCUENTO,
    DESCUENTO_FIJO,
    ADICIONAL_REGALO
};

// Exact, case-sensitive; any other text is PRECIO_FIJO.
TTipoPromocoes TextoParaTipoPromocao(const QString &texto);
QString TipoPromocaoParaTexto(TTipoPromocoes tipo);
// The key of "detalles" holding the value ("paga", "descuento", "precio"; empty for a gift).
QString ChaveValorTipoPromocao(TTipoPromocoes tipo);
// The list label ("Leva e paga", ...) and description ("Levando <qtd> unidades ...").
QString RotuloTipoPromocao(TTipoPromocoes tipo);
QString DescricaoTipoPromocao(TTipoPromocoes tipo, const QString &qtd, const QString &det);

struct TSTPromocoes
{
    int ID = 0;
    double QTD = 0;
    TTipoPromocoes TipoPromocao = PRECIO_FIJO;
    double Det = 0;
    QDate Inicio;
    QDate Fim;
    int LimitePorCupom = 0;
    double QtdBeneficio = 0;
};

struct TSTPromocoesItens
{
    int IDPromocao = 0;
    QString NomeProduto;
    QString CodigoBarras;
    int Quantidade = 0; // benefit articles only
};

struct TFormasPago
{
    int Id = 0; // the promotion's id
    int CodigoTipoPago = 0;
    QString Descripcion;
    QStringList Bines;
};

struct TFormasPagoRoot
{
    std::vector<TFormasPago> FormasPago;
};

// --- uploads ---

struct TMOVIMENTO_ITEM_SC
{
    int CODIGOINTERNO = 0;
    QString CODIGODEBARRAS;
    QString DESCRICAO;
    platform::Currency QTD;
    platform::Currency PRECOUNT;
    platform::Currency SUBTOTAL;
    platform::Currency DESCONTO;
    platform::Currency ACRESCIMO;
};

struct TMOVIMENTO_PGTO_SC
{
    QString TIPOPAGTO;
    QString MOEDA;
    platform::Currency VALOR;
    platform::Currency COTACAO;
    QString TEF_BIN;
    QString TEF_CodigoCartao;
    QString TEF_Autorizacao;
};

struct TMOVIMENTO_SC
{
    // "fecha": set through setDATAHORAFECHAMENTO.
    QString DATAHORAFECHAMENTO;
    int NUMEROCUPOM = 0;
    platform::Currency DESCONTO;
    platform::Currency ACRESCIMO;
    QString MOEDA;
    platform::Currency COTACAO;
    platform::Currency VLTOTAL;
    bool CANCELADO = false;
    QString CPFCLIENTE;
    std::vector<TMOVIMENTO_ITEM_SC> ITENSCUPON;
    std::vector<TMOVIMENTO_PGTO_SC> PAGAMENTOS;
    int CodigoCanalVenta = 0;
    QString DescripcionCanalVenta;

    // Takes "dd/mm/yyyy hh:nn:ss" and keeps "yyyy-mm-dd hh:nn:ss.000" followed by the offset of the
    // state's legal time on that date ("-0300"). A text that is not such a date is kept with "-0300".
    void setDATAHORAFECHAMENTO(const QString &valor, const QString &uf);
};

struct TMOVIMENTO_FECHAMENTO_SC
{
    platform::Currency VALORTOTAL;
    platform::Currency VALORCANCELADAS;
    platform::Currency QTDMOVIMENTOS;
    QString DATAFECHAMENTO;
    platform::Currency QTDCANCELADAS;
};

struct TError
{
    QString AppErrorCode;
    QString Message;
};

struct TErrores
{
    TError Error;
    QString Fecha;
    QString Numero;
    QString Status;
};

struct TScannTechLoteResponse
{
    QString IdLote;
    QString Status;
    std::vector<TErrores> Errores;
};

// JSON texts of the uploads (keys in the records' order, decimals with ".", empty texts as "").
QByteArray MovimentoParaJson(const TMOVIMENTO_SC &movimento);
// The batch body: the bare array of movements, with "documentoCliente", "bin", "numeroAutorizacion" and
// "ultimosDigitosTarjeta" null where empty.
QByteArray LoteMovimentosParaJson(const std::vector<TMOVIMENTO_SC> &movimentos);
QByteArray FechamentoParaJson(const TMOVIMENTO_FECHAMENTO_SC &fechamento);
TScannTechLoteResponse LeLoteResponse(const QByteArray &json); // raises on a text that is not JSON
QByteArray LoteResponseParaJson(const TScannTechLoteResponse &resposta);

} // namespace tavil::backoffice
