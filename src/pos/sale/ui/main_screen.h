#pragma once

#include <functional>
#include <memory>

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "platform/core/currency.h"
#include "pos/sale/certificate_test.h"
#include "pos/sale/command_line.h"
#include "pos/sale/station_settings.h"

class QLabel;
class QThread;

namespace tavil::shared {
class TDM;
class TFormApresentacao;
} // namespace tavil::shared

namespace tavil::pos {

class TFormSenhaEntrada;

// What the sale screen hands to the layers around it.
struct TGanchosPrincipal
{
    // Ends the process at once with the code.
    std::function<void(int)> encerraProcesso;
    // Shows a dialog modally (default: exec()).
    std::function<int(QDialog &)> executaModal;
    // The PAF-NFC-e generator's signing of the certificate test (empty: the test does not run).
    TAssinaArquivoTeste assinaArquivoTeste;
};

// The sale screen of TavilCfe: its creation runs the start-up (splash and database, company, station
// settings, the Santa Catarina rule, the version guard, the remote switches, the cashier login), its first
// showing arms what runs until the program ends. ESC with no sale asks "Deseja sair do sistema?" and ends.
//
// The sale itself (item entry, closing, the screen's layout and colour scheme) is laid out by the sale
// screen's own work; this window holds the footer's register caption and the fields the start-up fills.
class TFormPrincipal : public QMainWindow
{
public:
    TFormPrincipal(shared::TDM &dm, TLinhaComando linhaComando, TGanchosPrincipal ganchos = {});
    ~TFormPrincipal() override;

    // The start-up; false when the program was ended on the way (the hook was called).
    bool FormCreate();
    void FormShow();
    void FormDestroy();

    void Carrega_Configuracoes();
    void AvisoConexaoItau(bool bConfiguracoes);
    void AtualizaRotuloCaixa();
    void ButtonESCClick();
    // "F10 - Configurações": the settings window (a non-supervisor needs AutorizacaoSupervisor with code 1);
    // after a save the fields it sets come back and the settings are read again.
    void ConfiguracoesClick(const QString &pagina = QStringLiteral("PANELGERAL"));

    // The card transactions a previous run left pending in "tef.kv" are confirmed or undone (through the
    // TEF form, on the general station file); false when the program must end (no client running).
    bool VerificaTransacoesTEFPendentes();

    // Steps of other parts of the point of sale, filled by them; they do nothing yet.
    void VerificaTipoCFe() {}
    void VerificaContingencia(bool /*contingenciaEncerrada*/) {}
    void VerificaFechamentoObrigatorio() {}
    void AvisaDocumentosPendentes() {}

    // The fields the start-up fills.
    QString sAtual;
    int iCaixa = 1;
    QString sSerie;
    QStringList sSeriaisProduto;
    bool FFecharCaixa = false, FAvisouFecharCaixa = false;
    platform::Currency ValorUnitarioAlterado;
    bool bNFCe_5949 = false, bPrimeiro_CupomAberto = false, bReabrindo = false;
    bool bOrdemServico = true, bControleMesa = false, bBrask_AgruparItens = false;
    QString sCaminhoXMLs, sCampoAtacadoGrade, sPadrao_EtiquetaBal;
    platform::Currency FValorLimiteSangria;
    bool FBloqueiaDescontoPromocao = false;
    bool FLancarSomenteCodBarras = false, FLancarSomenteReferencia = false;
    bool bConexaoItau = false; // "Transações - Conexão Itaú" offered
    TConfiguracoesEstacao Configuracoes;
    // The logged-in cashier (cdsFuncionarios) and the last seller.
    QString NomeFuncionario;
    int IdFuncionario = 0;
    int iIDUltimoVendedor = 0;
    QString VersaoArquivo;

    QLabel *LabelRodapeNomeCaixa = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    bool encerra(int codigo);
    bool loginCaixa();
    void testeCertificadoSC();

    shared::TDM &m_dm;
    TLinhaComando m_linhaComando;
    TGanchosPrincipal m_ganchos;
    bool m_mostrado = false;
    QThread *m_chavesApi = nullptr;
};

} // namespace tavil::pos
