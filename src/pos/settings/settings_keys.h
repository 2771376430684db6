#pragma once

#include <QList>
#include <QString>

// Every setting of the point of sale's settings window in one table: its store, section, key, value format,
// the value that stands when it is absent, the description stored with it and the control that shows it.
// Loading and saving walk the table (settings_store.h), so the two cannot drift apart; the sale-screen
// fields a save sets are named in the same rows.
namespace tavil::pos {

// The three stores.
enum class TArmazem {
    Parametro, // TB_PARAMETRO, shared row (ID_FUNCIONARIO 0)
    Estacao,   // tavilcfe.ini
    Empresa    // tavilcfe_<CNPJ>.ini (the station file while the company file does not exist)
};

// How a value is kept. Values in memory are always the store's own text, normalised on reading.
enum class TFormato {
    Texto,       // as it stands
    Inteiro,     // whole number, clamped into [minimo, maximo] when they differ; written as text or kind 3
    SimNao,      // "S"/"N": anything but "S" is off (or, with padrao "S", anything but "N" is on)
    UmZero,      // "1"/"0": "1" is on (with padrao "1", anything but "0" is on)
    MenosUmZero, // "-1"/"0": a boolean text, "-1" (or "1", "true") is on
    Opcao,       // one of `opcoes` ("A|B|C", compared in upper case); anything else reads as `padrao`
    Mensagem,    // text whose line breaks are stored as "||"
    Dinheiro     // amount with two decimals in the Brazilian form ("1500,00"); empty or no number: "0,00"
};

// The sale-screen fields that a save sets (the sale screen copies them in before opening the window and
// back after a save). The point of sale's CF-e state (mode, SAT on this computer) is TCFeDados's.
struct TCamposTelaVenda
{
    bool bBalanca = false;
    bool bSolicitaQtd = false;
    bool bSolicitaVendedor = false;
    bool bFotoProduto = false;
    bool bIgnoraF2 = false;
    QString sTipoPesquisaProduto;
    QString sPadrao_EtiquetaBal;
    bool bControleMesa = false;
    bool bBrask_AgruparItens = false;
    bool bOcultaTrocoSimples = false;
    QString sImportarServicos;
    bool bImprimir_NFCe = true;
    bool bBloquear_Alter_Importacao = false;
    bool bManter_Vendedor_Importacao = false;
    bool bUsarTab_Preco_Manual = false;
    bool bUsarTab_Preco_Cliente = false;
    bool bComposicao_Auto = false;
    // Read by the window: the current employee, restaurant mode, the SaaS editions, the register.
    int iIDUltimoVendedor = 0;
    int idFuncionarioAtual = 0;
    bool bFuncionarioSupervisor = false;
    bool bModoRestaurante = false;
    bool ehSaaS = false;
    bool ehSaaS_2020 = false;
    int iCaixa = 1;
};

// The page of a setting, by its panel name in upper case.
namespace paginas {
inline constexpr const char *Geral = "PANELGERAL";
inline constexpr const char *ConfigNFCe = "PANELCONFIGNFCE";
inline constexpr const char *Impressao = "PANELIMPRESSAONFCE";
inline constexpr const char *FormasPagamento = "PANELFORMASPAGAMENTO";
inline constexpr const char *Caixas = "PANELCAIXAS";
inline constexpr const char *Supervisor = "PANELSUPERVISOR";
inline constexpr const char *ContingNFCe = "PANELCONTINGNFCE";
inline constexpr const char *ConfigSAT = "PANELCONFIGSAT";
inline constexpr const char *Gaveta = "PANELGAVETA";
inline constexpr const char *Desoneracao = "PANELDESONERACAO";
inline constexpr const char *TEF = "PANELTEF";
inline constexpr const char *Cotacao = "PANELCOTACAO";
} // namespace paginas

struct TChaveConfiguracao
{
    TArmazem armazem;
    QString secao; // INI section; empty for parameters
    QString chave;
    TFormato formato;
    QString padrao;                // the value when absent (stored form)
    QString descricao;             // stored with a parameter; empty: the stored one is kept
    const char *controle;          // objectName of the control on its page (empty: none)
    const char *pagina;            // panel name (paginas::)
    int minimo = 0, maximo = 0;    // Inteiro: the control's range (equal: no clamping)
    QString opcoes;                // Opcao: the values, "|"-separated
    bool kindInteiro = false;      // station-file integers written with kind 3
    bool reservaParametro = false; // station value empty: a non-empty TB_PARAMETRO row of the key stands
    bool comCnpj = false;          // the key is followed by the company's CNPJ digits
    bool somenteLeitura = false;   // read by the window, written elsewhere
    bool TCamposTelaVenda::*campo = nullptr;         // flag field set by a save
    QString TCamposTelaVenda::*campoTexto = nullptr; // text field set by a save

    // "SECAO/CHAVE" for the INI stores, the key for parameters: how values are named in memory.
    QString id() const;
    bool ehArquivo() const { return armazem != TArmazem::Parametro; }
};

// Every row, in the order the window's save writes them (page by page as the save runs).
const QList<TChaveConfiguracao> &ChavesConfiguracao();
// The row of an id; null when none.
const TChaveConfiguracao *ChaveConfiguracao(const QString &id);

// Keys of the price-table rows (the NFC-e module's of the price-table routines).
QString ChaveTabelaPreco(bool doCliente);

} // namespace tavil::pos
