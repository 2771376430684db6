#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariantMap>

#include "platform/core/currency.h"
#include "pos/sale/receiving_links.h"
#include "pos/sale/sale_keymap.h"
#include "pos/station/certificate_test.h"
#include "pos/station/command_line.h"
#include "pos/station/station_settings.h"

namespace tavil::platform::db {
class EventListener;
}
namespace tavil::platform {
class CertificadoA1;
}

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTableWidget;
class QThread;
class QTimer;

namespace tavil::shared {
class TDM;
class TFormApresentacao;
} // namespace tavil::shared

namespace tavil::pos {

class TFormSenhaEntrada;
struct TNFCe_Decreto56670_22;

// What the sale screen hands to the layers around it.
struct TGanchosPrincipal
{
    // Ends the process at once with the code.
    std::function<void(int)> encerraProcesso;
    // Shows a dialog modally (default: exec()).
    std::function<int(QDialog &)> executaModal;
    // The PAF-NFC-e generator's signing of the certificate test (empty: the test does not run).
    TAssinaArquivoTeste assinaArquivoTeste;
    // The screen the form fills (default: the form's own screen's geometry).
    std::function<QRect()> geometriaTela;
    // The sale's steps that other parts of the point of sale fill; an empty one tells the cashier
    // "Ainda não disponível nesta versão".
    std::function<void()> abreCupom;                // F2: AbreCupom and the promotions
    // The issued-sales window's "Alterar": AbreCupom on a recorded sale (id, freight, insurance, expenses).
    std::function<void(int, platform::Currency, platform::Currency, platform::Currency)> reabreVenda;
    std::function<void(bool rapido)> finalizaVenda; // F3: the customer step and the closing hub
    std::function<void()> cancelaUltimoItem;        // F4
    std::function<void()> descontoAcrescimo;        // F8
    std::function<void()> valorUnitario;            // F9 once unit values may be changed
    std::function<void()> ajuda;                    // F1: the shortcut list
    std::function<bool()> alternaComposicao;        // Shift+C: true when the composition choice switched
    // The composition picker producing a short product's quantity for a document sent later: true when the
    // production was carried out.
    std::function<bool(int idIdentificador, platform::Currency quantidade)> produzComposicao;
    std::function<void()> registraItem;             // Enter on the command line: TentaRegistrarItem
    std::function<void()> importaDocumento;         // Insert, once the register is open
    std::function<void()> abreCaixa;                // the cash-opening form (TFormAberturaCaixa)
    std::function<void()> desfazVenda;              // rolls the open sale's transaction back
    std::function<void()> escolheTabelaPreco;       // Alt+P: EscolheTabelaPrecoManual
    std::function<void()> telaLivre;                // the screen back in its free state (LimpaTabelasPreco)
    // The "Cliente" icon with a sale open: the customer of the sale (btnClienteClick's dialog).
    std::function<void()> clienteVenda;
    // F11 with no sale, the register open: the receiving window in its point-of-sale mode, shown modally;
    // what it received and the instalments it handed over to a CFOP 5949 NFC-e (default: the form
    // registry's "TFormReceberContas" with "bNFCe" set, its "ContasRecebidasNFCe" and
    // "ContaNFCe_Decreto56670_22" read after it closed).
    std::function<TRecebimentoCaixa()> recebeContas;
    // The NFC-e of Decree 56670/22 over the instalments received (GeraNFCe5949), and whether one is being
    // issued (GerandoNFCe_CFOP5949: true after its message).
    std::function<void(const QList<TNFCe_Decreto56670_22> &recibos)> geraNFCe5949;
    std::function<bool()> gerandoNFCe5949;
    // The tax authority's status service ("107 - ..."; default: TNFCe::ConsultarServidorNFCe).
    std::function<QString()> consultaServidorNFCe;
    // Sends the documents issued in contingency once it ended (the closing paths fill it).
    std::function<void()> enviaContingenciaPendente;
    // A contingency ended: the promotion application counter starts again from 0 (the ringing up fills it).
    std::function<void()> contingenciaEncerrada;
    // The local clock (default: the system's).
    std::function<QDateTime()> agora;
    // The file dialog of the logo: the folder it starts in, the picture chosen or empty (default: the
    // open dialog).
    std::function<QString(const QString &pasta)> escolheLogo;
    // The certificate the PAF-NFC-e files are signed with (default: the PFX file and password of the NFC-e
    // settings); throws when it cannot be had.
    std::function<platform::CertificadoA1()> certificadoPAF;
};

// The tip of the three PAF-NFC-e file items while no certificate is set up to sign them.
inline constexpr const char *kDicaSemCertificadoPAF =
    "Certificado digital não configurado: informe o certificado digital nas configurações da NFC-e para "
    "assinar os arquivos do PAF-NFC-e.";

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
    // "F11 - Receber Contas": enabled when the receiving window is installed (the recebeContas hook) and
    // the cashier's rights in module 10 receive; otherwise disabled ("Ainda não disponível nesta versão"
    // while the window is not installed).
    void HabilitaRecebimento();

    void Carrega_Configuracoes();
    // Quantities of more than two decimals: the display, the quantity and the unit value take 26 points
    // for three decimals, 24 for more.
    void AjustaFontesQuantidade();
    void AvisoConexaoItau(bool bConfiguracoes);
    void AtualizaRotuloCaixa();
    void ButtonESCClick();
    // "F10 - Configurações": the settings window (a non-supervisor needs AutorizacaoSupervisor with code 1);
    // after a save the fields it sets come back and the settings are read again.
    void ConfiguracoesClick(const QString &pagina = QStringLiteral("PANELGERAL"));
    // F7 and the footer's "F7 - Vendas Emitidas" with no open sale: the issued-sales window, modally.
    void VendasEmitidasClick();
    // The documents issued in contingency sent once it ends: the issued-sales window, unshown, on its
    // contingency filter.
    void EnviaContingenciaPendente();

    // The card transactions a previous run left pending in "tef.kv" are confirmed or undone (through the
    // TEF form, on the general station file); false when the program must end (no client running).
    bool VerificaTransacoesTEFPendentes();

    // Steps of other parts of the point of sale, filled by them; they do nothing yet.
    // The document kind (NFC-e or CF-e SAT): price decimals, the footer picture and the certificate's
    // expiry warning (main_screen_watches.cpp).
    void VerificaTipoCFe();
    // The contingency line and the other stations' changes of it (main_screen_watches.cpp).
    void VerificaContingencia(bool contingenciaEncerrada);
    void FDEventAlerter1Alert(const QString &evento);
    void TimerAutoContingencyTimer();
    // The closing-hour rule, also every 10 s on TimerFechaCaixa (main_screen_keys.cpp).
    void VerificaFechamentoObrigatorio();
    // The NFC-e still without a final answer from the tax authority, at most once a day.
    void AvisaDocumentosPendentes();
    // Whether a new sale may open under the bleed limit (the message said when not).
    bool VerificaLimiteSangria();
    void VerificaAmbiente();

    // Layout and colour scheme (main_screen_layout.cpp). False when no scheme picture exists (the
    // program was ended).
    bool InicializaComponentes();
    QString NFCE_VerificaEsquemaEntrada();
    void NFCE_AtribuiEsquema(const QString &arquivo);
    void DefineCoresEsquema();
    void Proc_OraganizaLabelsRodape();
    // The footer's lines: register, operator and seller, and the price table's line under them only where a
    // price table is in use (manual or the customer's).
    void OrganizaRodapeTabelaPreco();
    void MostraMensagemPisca(bool mostrar, const QString &texto, bool piscar);
    void TimerPiscaTimer();
    void MostraLabelAjuda(const QString &texto);
    // The note of the document just issued; one issued in contingency stays until it is authorised or the
    // register is closed (VerificaAvisoContingencia, after the windows that send or close).
    void MostraAvisoEmitida(const QString &texto, int idVendaContingencia);
    void VerificaAvisoContingencia();
    void CupomAberto(bool aberto);
    QString EsquemaAtual() const { return m_esquema; }

    // The keys and the actions (main_screen_keys.cpp).
    void EditComandoKeyDown(QKeyEvent *evento);
    void EditComandoKeyPress(int tecla);
    void EditComandoKeyUp(int tecla);
    void EditComandoChange();
    // A key typed on the sale's lines: the arrows and the page keys scroll them (Delete does nothing);
    // any other key goes back to the command line, F3 to F9 run there first, and the key's character
    // (a keypad digit as the digit) is appended to it. Answers whether the key was taken.
    bool GridCupomKeyDown(QKeyEvent *evento);
    void ButtonF1Click();
    void ButtonF2Click();
    void ButtonF3Click();
    void ButtonF4Click();
    void ButtonF6Click();
    void ButtonF8Click();
    void ButtonF9Click();
    void CancelaVendaAtual(bool perguntar);
    void AbreGaveta(bool senhaSupervisor);
    // The cash-opening receipt of the movement on the station's receipt printer.
    void ImprimeAberturaCaixa(int movimento);
    // Insert: the register must be open (the opening form when not), then the import.
    void ImportaDocumento();
    // The register open, or the opening form (the abreCaixa hook), the caption and the receipt question;
    // false with `mensagemFechado` when it stays closed.
    bool CaixaAbertoOuAbre(const QString &mensagemFechado);
    // The product's photo in the logo's place (product photos on); any failure shows the logo again.
    void MostraFotoProduto(int idIdentificador);
    void OcultaFotoProduto();
    // The product search grid: 110 pixels for the code, 0.539 of the screen for the description.
    void AjustaGradeProdutos();
    void F9FechamentodoCaixa1Click();
    // The register menu's bleed and supply (TfrmSangriaSuprimento), the opening dialog the abreCaixa hook
    // shows by default and the exchange rates of Alt+C (register_menu.cpp).
    void Sangria1Click();
    void Suprimento1Click();
    void AbreCaixa();
    void MostraCotacoes();
    // F8 with no sale: the splash as about box, with the program's file version (about_box.cpp).
    void imgSobreClick();
    // The icon bar's menus and their entries (sale_menus.cpp): the register menu's payment integrations and
    // contingency, the F10 menu, the fiscal menu and the logo's menu.
    void criaMenus();
    void imgFechamentoClick();
    void imgMenuFiscalClick();
    void imgConsultaSPCClick();
    // The "Cliente" icon: btnClienteClick.
    void imgClienteClick();
    // The customer of the open sale (nothing without one), through the clienteVenda hook.
    void btnClienteClick();
    void Bancryp1Click();
    void Configuraes1Click();
    void ransaes1Click();
    void Comointegrar1Click();
    void TrocoSimples1Click();
    void ransaesConexoIta1Click();
    void Contingncia1Click();
    // The settings window on the whole, with no supervisor asked (PopupMenuF10's "Configurações").
    void mnConfiguracoesClick();
    // The presentation logo (logo_choice.cpp): chosen and copied into the program folder, or removed.
    void ImageLogoDblClick();
    void mnuLogoRemoverClick();
    void PopupMenuLogoPopup();
    // The PAF-NFC-e files of the fiscal menu into the program folder's "CFE" (fiscal_menu.cpp).
    void IdentificadordoPAFNFCe1Click();
    void RegistrodoPAFNFCe1Click();
    void ControledosDAV1Click();
    void VENDASIDENTIFICADASPELOCPFCNPJ1Click();
    // The three files are offered with a certificate to sign them: the hook's, the PFX file of the NFC-e
    // settings or the token's by its serial; without one they are disabled with the tip that names it.
    void HabilitaArquivosPAF();
    platform::CertificadoA1 certificadoPAF();
    // "F11 - Receber Contas" (receiving_at_register.cpp): the register open (or opened), the receiving
    // window in its point-of-sale mode, each received account linked to the movement through its own
    // write-off, and the receipt of what was received printed VIAS_RECIBO times.
    void imgRecebimentoClick();
    // Santa Catarina, before F2 opens a sale: the E1 and E2 stock registers of the day's first fiscal
    // document (first_fiscal_document_ui.cpp); shows its own messages, never raises, answers false.
    bool Func_AtualizaEstoquePrimeiroDocumentoFiscal(int idIfs);
    // cdsRecebimentos: the accounts the last receiving received.
    std::vector<TContaRecebidaCaixa> cdsRecebimentos;
    // The actions the last key ran (for the record of a key press).
    const std::vector<AcaoTecla> &UltimasAcoes() const { return m_ultimasAcoes; }
    bool bCupomAberto = false;
    bool FinalizaRapido = false;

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
    // The screen's controls, by their design names.
    QLabel *ImageEsquema = nullptr, *LabelAjuda = nullptr, *LabelPisca = nullptr, *LabelDisplay = nullptr;
    QLabel *LabDescricao = nullptr, *LabelQuantidade = nullptr, *LabUnitario = nullptr,
           *LabelSubTotal = nullptr;
    QLabel *LabelQtdValor = nullptr, *LabelUnitarioValor = nullptr, *LabelSubTotalValor = nullptr;
    QFrame *PanelCabecalho = nullptr, *Shape4 = nullptr, *PanelBotoes = nullptr, *shLineLogoRodape = nullptr;
    QLabel *LabelCupom = nullptr, *LabelPosicao = nullptr, *LabelDescricao = nullptr, *LabelCodigo = nullptr;
    QLabel *LabelQtd = nullptr, *LabelUnidade = nullptr, *LabelUnitario = nullptr, *LabelTotal = nullptr;
    QTableView *GridCupom = nullptr; // a view of the open sale's grid model
    QTableWidget *DBGridProdutos = nullptr;
    QLabel *ImageLogo = nullptr, *LabelLogo = nullptr, *ImageProduto = nullptr, *imgMinimize = nullptr;
    QLabel *imgVendas = nullptr, *imgFechamento = nullptr, *imgConfiguracoes = nullptr, *imgSair = nullptr;
    QLabel *imgRecebimento = nullptr, *imgConsultaSPC = nullptr, *imgMenuFiscal = nullptr,
           *imgCliente = nullptr;
    QLabel *imgLogoNfceSat = nullptr, *lbNFCeSat = nullptr;
    QLabel *LabelRodapeCaixa = nullptr, *LabelRodapeVendedor = nullptr, *LabelRodapeNomeVendedor = nullptr;
    QLabel *lblRodapeRepresentante = nullptr, *lblRodapeNomeRepresentante = nullptr;
    QLabel *lblRodape_TabPreco = nullptr, *lblRodape_NomeTabPreco = nullptr;
    QLabel *LabelRodapeAmbiente1 = nullptr, *LabelRodapeAmbiente2 = nullptr;
    QLineEdit *EditComando = nullptr;
    QAction *ButtonESC = nullptr, *ButtonF1 = nullptr, *ButtonF2 = nullptr, *ButtonF3 = nullptr;
    QAction *ButtonF4 = nullptr, *ButtonF6 = nullptr, *ButtonF8 = nullptr, *ButtonF9 = nullptr;
    QMenu *mnuCaixa = nullptr, *PopupMenuF10 = nullptr, *pMenuFiscal = nullptr, *PopupMenuLogo = nullptr;
    QAction *ransaesConexoIta1 = nullptr, *mnuLogoRemover = nullptr;
    QTimer *TimerPisca = nullptr, *TimerFechaCaixa = nullptr, *TimerAutoContingency = nullptr;
    int iTopLimiteCupom = 0, iInfLimiteCupom = 0, iTamanhoCupomAbertoSemItens = 0;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int m_vendaAvisoContingencia = 0; // the sale whose contingency note the help line shows
    void criaControles();
    void criaRodape();
    void criaBotoes();
    QRect tela() const;
    void ajustaLabelCupom(bool emVenda);
    void executaAcao(AcaoTecla acao);
    EstadoTeclado estadoTeclado() const;
    void naoDisponivel();
    // GerandoNFCe_CFOP5949: a CFOP 5949 NFC-e is being issued (its hook said so, with its message).
    bool gerandoNFCe5949() const { return m_ganchos.gerandoNFCe5949 && m_ganchos.gerandoNFCe5949(); }
    void sangriaSuprimento(int tipo);
    void fechamentoCaixa();
    void ouveEventosContingencia();
    bool encerra(int codigo);
    bool loginCaixa();
    void testeCertificadoSC();
    // The question after a signing failure naming "dgstSHA256", and the help article on Yes.
    void perguntaCertificado(const QString &erro);
    void abreConfiguracoes(const QString &pagina, bool somenteContingencia);
    // A registry's window modally (told the register by its property, when named), then freed.
    void abreRegistrado(const QString &classe, const char *propriedadeCaixa = nullptr);
    // Runs one PAF-NFC-e file; a failure naming "dgstSHA256" asks the certificate question.
    bool executaArquivoPAF(const std::function<void()> &passo);
    void defineMascaraPreco();

    shared::TDM &m_dm;
    TLinhaComando m_linhaComando;
    TGanchosPrincipal m_ganchos;
    bool m_mostrado = false;
    QThread *m_chavesApi = nullptr;
    QString m_esquema;
    QString m_horarioInvalidoAvisado;
    std::unique_ptr<platform::db::EventListener> m_eventos;
    std::vector<AcaoTecla> m_ultimasAcoes;
    QWidget *m_centro = nullptr;
};

} // namespace tavil::pos
