#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/business/parametros_carregados.h"

namespace tavil::platform::db {
class Connection;
}

// The settings the main window reads once at start-up (and again after the settings form saves or the
// database changes), so that every window uses them without a query.
namespace tavil::backoffice {

struct TParametrosInicio
{
    int iCasasDecPreco = 0;
    int iCasasDecQtde = 0;
    int iViasRecibo = 0;
    bool bPermitirDuplicidadeCNPJ = false;
    bool bReceberComJuros = false;
    int iCarenciaCobranca = 0;
    QString sVenctoParcela;
    bool bVenctoMesmoDia = false;
    platform::Currency cMulta;
    QString sTipoJuro;
    QString sCodigoBaseFrete;
    QString sCodigoBaseSeguro;
    QString sCodigoBaseOutrasDespesas;
    QString sCodigoBaseIPI;
    int iContaIntegracaoCAIXA = 0;
    int iContaIntegracaoDescontoFuncionarios = 0;
    int iContaIntegracaoContasAReceber = 0;
    int iContaIntegracaoContasAPagar = 0;
    int iContaIntegracaoAcresc_Recebidos = 0;
    int iContaIntegracaoDesc_Obtidos = 0;
    int iContaIntegracaoAcresc_Pagos = 0;
    int iContaIntegracaoVenda = 0;
    int iContaIntegracaoVendaServ = 0;
    int iContaIntegracaoCompra = 0;
    int iContaIntegracaoJurosRecebidos = 0;
    int iContaIntegracaoDescontosConcedidos = 0;
    int iContaIntegracaoDespCobranca = 0;
    platform::Currency cLimiteIRRF;
    platform::Currency cAliqIRRF;
    bool bDescontarRetencaoTotalDaNF = false;
    int iIDNAT_OPE_Pedido = 0;
    int iDiasValidadePedido = 0;
    int iContaEmUso = 0;
    bool bPermitirDescontoNoPedido = false;
    QString sFreteNoPedido;
    QString sNavegador;
    int iImpressoraBoleto = 0;
    int iServidorSMS = 0;
    int iCorListraPadrao = 15987689;
    QString sCampoAdicionalCliente1;
    QString sCampoAdicionalCliente2;
    QString sCampoAdicionalFornecedor1;
    QString sCampoAdicionalFornecedor2;
    QString sCampoAdicionalEstoque1;
    QString sCampoAdicionalEstoque2;
    QString sInventario;
    int iContaIntegracaoAdiantFornec = 0;
    int iContaIntegracaoAdiantCliente = 0;
    bool bFiltrosIniciais = false;
    bool bEmiteNFSe = false;

    // Display masks from the decimal places (shared::MascaraExibicao, shared::MascaraEdicao).
    QString sFormatoPreco;
    QString sFormatoPrecoSimples;
    QString sFormatoQtde;
    QString sFormatoQtdeSimples;
};

// The stripe colour when COR_LISTRA is empty.
inline constexpr int kCorListraPadrao = 15987689;

// Reads the start-up settings of `idFuncionario` (BCO_MOV_EM_USO is the employee's; every other key the
// shared row) and the per-user INI values of `arquivoIniLocal`, then applies the rule of the lots with
// zero quantity (EXIBIR_LOTE_QTD_ZERO "S" when empty) and refreshes the shared routines' decimal places
// (DefineCasasDecimais). A value that does not convert shows
// "Parâmetro <KEY> com valor inválido: "<value>".\rSerá usado o valor padrão: <default>." as a warning,
// takes the default and the reading goes on.
TParametrosInicio LeParametros(platform::db::Connection &conexao, int idFuncionario,
                               const QString &arquivoIniLocal);
// The same from rows already read (those GravaParametrizacaoSistema answers at start-up).
TParametrosInicio LeParametros(platform::db::Connection &conexao, const shared::TParametrosCarregados &lidos,
                               int idFuncionario, const QString &arquivoIniLocal);

// Copies the masks and the stripe colour into the program-wide values.
void PublicaParametros(const TParametrosInicio &parametros);

// The switch dates of the layout-version rule (settings [CONFIG] DATA_LEIAUTE_NFE_400 and
// DATA_LEIAUTE_NFCE_400, dd/mm/yyyy, of the program folder's tavil.ini).
struct TDatasLeiaute
{
    QDate nfe;
    QDate nfce;
};
TDatasLeiaute LeDatasLeiaute();

// Keeps NFE-VERSAO and NFCE_VERSAO ("3.10" or "4.00") current for the server's date `hoje`.
void AtualizaVersoesLeiaute(platform::db::Connection &conexao, const QDate &hoje, const TDatasLeiaute &datas);

// Whether the main window runs in its NF-e-only mode: the first command-line argument is "TAVIL_NF"
// (any case) or the program file's name in capitals contains "TAVILNFE.".
bool ModoSomenteNFe(const QString &primeiroArgumento, const QString &arquivoPrograma);

// The PAF profile of a state (TB_PERFIL_PAF.PERFIL), empty when the state has none.
QString PerfilPAF(platform::db::Connection &conexao, const QString &uf);

} // namespace tavil::backoffice
