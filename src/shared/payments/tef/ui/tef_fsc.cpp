#include "shared/payments/tef/ui/tef_fsc.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/modal_result.h"
#include "shared/payments/tef/tef_clisitef.h"
#include "shared/payments/tef/ui/tef_prompts.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared::tef {

void TFscECF::Comando(const QString &nome)
{
    throw EFscTEFDECF(QStringLiteral("Nenhuma impressora fiscal configurada (%1)").arg(nome));
}

QString TFscTEF::ArquivoConfiguracaoPadrao()
{
    return platform::programFolder() + QStringLiteral("/tavilTEF.ini");
}

// Starts nothing: events, settings and printer wait for Inicializa, so ArquivoConfiguracao can be
// changed in between.
TFscTEF::TFscTEF(int itemIndex, QWidget *janela)
    : FscTEF(std::make_unique<TFscTEFD>()), ArquivoConfiguracao(ArquivoConfiguracaoPadrao()),
      m_janela(janela), m_tipo(static_cast<TFscTEFDTipo>(itemIndex))
{
}

TFscTEF::~TFscTEF()
{
    // The printer goes first. Handlers reach it through `this` and test the pointer, so a callback
    // during the component's release would find null rather than a destroyed object.
    FscECF.reset();
    FscTEF.reset(); // the gestores go with it, and the client library is released
}

// The lambdas that capture `this` are stored in the component, which this object owns; copying is
// deleted, so the captured pointer stays right for the component's whole life.
void TFscTEF::ConectaEventos()
{
    TFscTEFD &t = *FscTEF;
    t.OnAguardaResp = [](const QString &, int, bool &) {};
    t.OnAntesCancelarTransacao = [](TFscTEFDResp &) {};
    t.OnAntesFinalizarRequisicao = [](TFscTEFDReq &req) {
        if (req.Header() == QLatin1String("CRT"))
            req.GravaInformacao(777, 777, QStringLiteral("TESTE REDECARD"));
    };
    t.OnBloqueiaMouseTeclado = [](bool, bool &tratado) { tratado = false; };
    t.OnRestauraFocoAplicacao = [](bool &tratado) { tratado = false; };
    // Answers with a code, 1 for done and 0 for failed. No printer gives 0, opeImprimePagamentos
    // gives 1 without sending a command, and the other operations go to Comando, where an
    // EFscTEFErro is turned into 0 instead of leaving the callback.
    t.OnComandaECF = [this](TFscTEFDOperacaoECF operacao, TFscTEFDResp &, int &retorno) {
        if (!FscECF) {
            retorno = 0;
            return;
        }
        FscECF->Estado();
        if (operacao == opeImprimePagamentos) {
            retorno = 1;
            return;
        }
        try {
            FscECF->Comando(QLatin1String(NomeOperacaoECF(operacao)));
            retorno = 1;
        } catch (const EFscTEFErro &) {
            retorno = 0;
        }
    };
    t.OnComandaECFAbreVinculado = [](const QString &, const QString &, Currency, int &retorno) {
        retorno = 1;
    };
    t.OnComandaECFImprimeVia = [](TFscTEFDTipoRelatorio, int, const QStringList &, int &retorno) {
        retorno = 1;
    };
    // Unlike OnComandaECF, a missing printer counts as success here, so a payment is accepted when
    // there is nothing to send it to.
    t.OnComandaECFPagamento = [this](const QString &, Currency, int &retorno) {
        try {
            if (FscECF)
                FscECF->Comando(QStringLiteral("Pagamento"));
            retorno = 1;
        } catch (const EFscTEFErro &) {
            retorno = 0;
        }
    };
    t.OnComandaECFSubtotaliza = [](Currency, int &) {};
    t.OnDepoisConfirmarTransacoes = [](TFscTEFDRespostasPendentes &) {};
    // opmOK waits for the operator and answers mrOk; opmYesNo hands back the answer of the box.
    // Other operations show nothing and leave `resultado` untouched.
    t.OnExibeMsg = [](TFscTEFDOperacaoMensagem operacao, const QString &mensagem, int &resultado) {
        if (operacao == opmOK) {
            MostraMensagem(mensagem, MessageKind::Information);
            resultado = mrOk;
        } else if (operacao == opmYesNo)
            resultado = CaixaMensagem(mensagem, QStringLiteral("Confirmação"),
                                      platform::MbYesNo | platform::MbIconQuestion);
    };
    // no printer: its state reads "O" and its amounts 0
    t.OnInfoECF = [this](TFscTEFDInfoECF operacao, QString &retorno) {
        if (operacao == ineEstadoECF)
            retorno = FscECF ? QString(FscECF->Estado()) : QStringLiteral("O");
        else
            retorno = QStringLiteral("0");
    };
    t.OnMudaEstadoReq = [](TFscTEFDReqEstado) {};
    t.OnMudaEstadoResp = [](TFscTEFDRespEstado) {};
    // The cast is unchecked and holds because the gestor is asked for by its own kind. It is wired
    // whatever kind m_tipo selects.
    auto *clisitef = static_cast<TFscTEFDCliSiTef *>(t.Gestor(gpCliSiTef));
    clisitef->OnExibeMenu = [this](const QString &titulo, const QStringList &opcoes, int &item,
                                   bool &voltar) { CliSiTefExibeMenu(titulo, opcoes, item, voltar); };
    clisitef->OnObtemCampo = [this](const QString &titulo, int minimo, int maximo, int tipo,
                                    TFscTEFDCliSiTefOperacaoCampo operacao, QString &resposta, bool &digitado,
                                    bool &voltar) {
        CliSiTefObtemCampo(titulo, minimo, maximo, tipo, operacao, resposta, digitado, voltar);
    };
}

// The order matters: the events are connected and the printer exists before Inicializar, so
// callbacks raised while the gestor starts already find their handlers.
void TFscTEF::Inicializa()
{
    ConectaEventos();
    TFscTEFD &t = *FscTEF;
    t.SetAutoAtivarGP(true);
    t.SetAutoEfetuarPagamento(false);
    t.SetAutoFinalizarCupom(true);
    t.CHQEmGerencial = true;
    t.ConfirmarAntesDosComprovantes = false;
    t.EsperaMinimaMensagemFinal = 5;
    t.SetEsperaSleep(250);
    t.SetEsperaSTS(7);
    t.ExibirMsgAutenticacao = true;
    t.ImprimirViaClienteReduzida = false;
    t.SetMultiplosCartoes(true);
    t.SetNumeroMaximoCartoes(0);
    t.SetNumVias(2);
    t.SuportaDesconto = true;
    t.SuportaSaque = true;
    auto *clisitef = static_cast<TFscTEFDCliSiTef *>(t.Gestor(gpCliSiTef));
    clisitef->CodigoLoja = QStringLiteral("00000000");
    clisitef->EnderecoIP = QStringLiteral("localhost");
    clisitef->NumeroTerminal = QStringLiteral("SE000001");
    clisitef->ExibirErroRetorno = false;
    // Both keys are optional. Without PathDLL the program folder is used, and without ArquivoDLL
    // the default library name.
    platform::IniFile ini(ArquivoConfiguracao);
    clisitef->SetPathDLL(
        ini.ReadString(QStringLiteral("TEFFSC"), QStringLiteral("PathDLL"), platform::programFolder()));
    clisitef->SetNomeBiblioteca(ini.ReadString(QStringLiteral("TEFFSC"), QStringLiteral("ArquivoDLL"),
                                               TFscTEFCliSiTefAPI::NomeBibliotecaPadrao()));
    FscECF = std::make_unique<TFscECF>();
    t.Inicializar(m_tipo);
}

// Three outcomes: OK writes the zero-based row (-1 when no row is current), mrRetry sets
// voltarMenu, and closing in another way leaves itemSelecionado alone with voltarMenu false.
void TFscTEF::CliSiTefExibeMenu(const QString &titulo, const QStringList &opcoes, int &itemSelecionado,
                                bool &voltarMenu)
{
    TMenuCliSiTEF f(m_janela);
    f.Panel1->setText(titulo);
    f.ListBox1->addItems(opcoes);
    const int r = f.exec();
    voltarMenu = r == platform::ui::mrRetry;
    if (r == mrOk)
        itemSelecionado = f.ListBox1->currentRow();
}

// `resposta` works both ways: it fills the edit at the start and is replaced only on OK. The
// limits, type and operation have to be set before exec(), while the dialog can still use them.
void TFscTEF::CliSiTefObtemCampo(const QString &titulo, int tamanhoMinimo, int tamanhoMaximo, int tipoCampo,
                                 TFscTEFDCliSiTefOperacaoCampo operacao, QString &resposta, bool &digitado,
                                 bool &voltarMenu)
{
    TObtemCampoSitef f(m_janela);
    f.Panel1->setText(titulo);
    f.TamanhoMinimo = tamanhoMinimo;
    f.TamanhoMaximo = tamanhoMaximo;
    f.TipoCampo = tipoCampo;
    f.Operacao = operacao;
    f.Edit1->setText(resposta);
    const int r = f.exec();
    digitado = r == mrOk;
    voltarMenu = r == platform::ui::mrRetry;
    if (digitado)
        resposta = f.Edit1->text();
}

// There is no way to report a return to the previous menu, so a result other than OK simply keeps
// itemSelecionado. A blank title gets a default one.
void TFscTEF::VeSPagueExibeMenu(const QString &titulo, const QStringList &opcoes, const QStringList &memo,
                                int &itemSelecionado)
{
    TMenuCliSiTEF f(m_janela);
    f.Panel1->setText(titulo.trimmed().isEmpty() ? QStringLiteral("Escolha uma opção") : titulo.trimmed());
    f.ListBox1->addItems(opcoes);
    f.BitBtn3->setVisible(false);
    f.Memo1->setPlainText(memo.join(QLatin1Char('\n')));
    if (f.exec() == mrOk)
        itemSelecionado = f.ListBox1->currentRow();
}

void TFscTEF::CliDTEFExibeMenu(const QString &titulo, const QStringList &opcoes, int &itemSelecionado,
                               bool &voltarMenu)
{
    TMenuCliDTEF f(m_janela);
    f.pnlInformacao->setText(titulo);
    f.ListBox1->addItems(opcoes);
    const int r = f.exec();
    voltarMenu = r == platform::ui::mrRetry;
    if (r == mrOk)
        itemSelecionado = f.ListBox1->currentRow();
}

void TFscTEF::CliDTEFObtemInformacao(int &itemSelecionado) const
{
    static const int kRespostas[] = {1, 2, 3, 4, 5, 10};
    const int tipo = int(m_tipo);
    // Kinds 1 to 6 index the table after subtracting one: kind 4 answers 4, while kind 6 reads
    // position 5 and answers 10. Other kinds leave the value unchanged.
    if (tipo >= 1 && tipo <= 6)
        itemSelecionado = kRespostas[tipo - 1];
}

void TFscTEF::BaneseObtemInformacao(int &itemSelecionado)
{
    TBaneseObtemInfo f(m_janela);
    if (f.exec() != mrOk)
        return;
    // The third option is the fallback when neither of the first two buttons is checked.
    itemSelecionado = f.RadioButton1->isChecked() ? 1 : f.RadioButton2->isChecked() ? 2 : 3;
}

} // namespace tavil::shared::tef
