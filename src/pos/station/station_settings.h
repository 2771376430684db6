#pragma once

#include <functional>

#include <QDate>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The settings the sale screen gathers at start-up: the station files (this user's tavilcfe.ini and
// tavilcfe_<CNPJ>.ini), the parameters the point of sale creates with a default and a description when
// their value is empty, and the two one-time migrations (certificate number, NFC-e layout version).
// Needs TEmitente loaded; fills TCFeDados as well.
namespace tavil::pos {

// The fields of the sale screen that the settings fill.
struct TConfiguracoesEstacao
{
    QString sArquivoIni;        // tavilcfe.ini
    QString sArquivoIniEmpresa; // tavilcfe_<CNPJ>.ini, or tavilcfe.ini when that file does not exist

    QString sCaminhoLogoEmpresa; // the program folder, "/" and CAIXA/LogoEmpresa; empty without a logo
    bool bUsarTab_Preco_Manual = false;
    bool bUsarTab_Preco_Cliente = false;
    bool bBloquear_Alter_Importacao = false;
    bool bManter_Vendedor_Importacao = false;
    bool bImportando_Doc = false;
    int iCasasDecPreco = 2;
    int iCasasDecQtde = 2;
    bool bSolicitaQtd = false;
    bool bFotoProduto = false;
    bool bBalanca = false;
    bool bIgnoraF2 = false;
    bool bSolicitaVendedor = false;
    QString sTipoPesquisaProduto;
    QString sAmbienteNFCe;
    QString sImportarServicos;
    bool bOcultaTrocoSimples = false;
    bool ShipayEnviado = false;
    bool bImprimir_NFCe = true;
    bool bComposicao_Auto = false;
    QString sStone2_0_ChavePrivada;
    int Stone2_0_TipoIntegracao = 0;
    bool Stone2_0_ImprimeDocPOS = false;
    bool bBraskNovo = false;
};

// A parameter the point of sale writes when its stored value is empty.
struct TParametroCriado
{
    const char *chave;
    const char *padrao;
    const char *descricao;
};

// The created parameters in their order (NFCE_SUBTRAIR_ICMS_DESON last; NFCE_VERSAO belongs to the layout
// rule, AplicaVersaoLayoutNFCe).
const QList<TParametroCriado> &ParametrosCriadosCFe();

// The station files: both names, the company's becoming the general one when it does not exist.
void DefineArquivosEstacao(TConfiguracoesEstacao &cfg);

// Everything but the layout rule, in this order: the files, the logo (an older logo setting of IF.INI in the
// program folder carried over), price tables and imports, decimals (the display masks set) and station keys,
// the created parameters, TCFeDados (certificate number, document kind, SAT layout), the certificate number
// moved from the station file into NUMCERTIFICADO + CNPJ, the Stone settings, the SAT server (SP and CE) and
// BRASK_NOVO. A failed write of a station key (its message already shown) throws shared::IniWriteError.
// `fecharPendentesStone` is called with the private key when it is not empty (closing the orders left
// pending at the payment service); empty: nothing to do.
void CarregaConfiguracoesEstacao(platform::db::Connection &conexao, TConfiguracoesEstacao &cfg,
                                 const std::function<void(const QString &chave)> &fecharPendentesStone = {});

// The NFC-e layout version rule, run after the login, with the server's date `hoje`: NFE-VERSAO copied into
// an empty NFCE_VERSAO; with a change date (NFCE-DT_MUDAR_VERSAO, "dd/mm/yyyy") an empty NFCE_VERSAO
// becomes "4.00", and "3.10" too once `hoje` reaches it. A change date that is no date is logged and the
// rule's date part skipped.
void AplicaVersaoLayoutNFCe(platform::db::Connection &conexao, const QDate &hoje);

} // namespace tavil::pos
