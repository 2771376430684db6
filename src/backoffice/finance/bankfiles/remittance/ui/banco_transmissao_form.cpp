/*
 * Shows the window that lists the boleto wallets with their pending counts and writes the bank
 * files of the ticked ones. FormShow loads m_carteiras, and the grid is drawn from that vector:
 * table row i is element i, a click on the tick or Space changes the vector, and atualizaLinha
 * redraws the row from it. btnGerarClick gathers the options once and runs the chosen wallets one
 * after another through GerarArquivoCarteira, which also updates their rows. The function at the
 * end makes the window reachable by name and from the browse windows.
 */
#include "backoffice/finance/bankfiles/remittance/ui/banco_transmissao_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bankfiles/remittance/ui/cartorio_form.h"
#include "backoffice/finance/bankfiles/remittance/ui/controles_remessa.h"
#include "backoffice/finance/bankfiles/remittance/ui/relatorios_boletos_form.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/finance/boleto_numbers.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

using namespace Qt::StringLiterals;
using bankfiles::TLinhaCarteira;
using bankfiles::TModoRemessa;
using bankfiles::TResultadoRemessa;

namespace {

// The order is shared with the header labels in the constructor and the texts in atualizaLinha;
// the three change together. Colunas comes last so that it equals the number of columns, seven.
enum Coluna { ColGerar, ColNome, ColCarteira, ColQtdBoletos, ColQtdBaixar, ColCaminho, ColStatus, Colunas };

const QString kParametroSegS = u"BOLETO_GERA_SEG_S"_s;
const QString kDescricaoSegS = u"Gera registro Segmento S na remessa de boleto"_s;

// Sets the text only on classes that have setText; for QTableWidget or a plain QWidget that branch
// is dropped at compile time, so the same helper can make them too.
template <typename T> T *controle(const QString &nome, QWidget *pai, const QString &texto = {})
{
    T *c = remessa_ui::Controle<T>(nome, pai);
    if constexpr (requires { c->setText(texto); })
        if (!texto.isEmpty())
            c->setText(texto);
    return c;
}

} // namespace

TFBancoTransmissao::TFBancoTransmissao(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(shared::ConexaoOuPrincipal(conexao))
{
    setObjectName(u"FBancoTransmissao"_s);
    setWindowTitle(u"Gerar arquivos de cobrança para transmissão"_s);
    resize(1100, 560);
    btngravar->setText(u"Gravar como Transmitido"_s);
    btngravar->hide();

    auto *coluna = new QVBoxLayout(Conteudo());
    coluna->addWidget(new QLabel(u"Marque as carteiras que deseja gerar os arquivos"_s, Conteudo()));
    dbgCarteiras = controle<QTableWidget>(u"dbgCarteiras"_s, Conteudo());
    dbgCarteiras->setColumnCount(Colunas);
    dbgCarteiras->setHorizontalHeaderLabels({u"X"_s, u"Carteiras Configuradas"_s, u"Carteira"_s,
                                             u"Qtd. Boletos"_s, u"Qtd. Baixar"_s, u"Caminho arquivo gerado"_s,
                                             u"Status"_s});
    dbgCarteiras->horizontalHeaderItem(ColQtdBaixar)->setToolTip(u"Quantidade de boletos para baixar"_s);
    dbgCarteiras->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgCarteiras->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgCarteiras->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgCarteiras->verticalHeader()->hide();
    dbgCarteiras->setColumnWidth(ColGerar, 30);
    dbgCarteiras->setColumnWidth(ColNome, 300);
    dbgCarteiras->setColumnWidth(ColCaminho, 330);
    dbgCarteiras->horizontalHeader()->setStretchLastSection(true);
    dbgCarteiras->installEventFilter(this);
    coluna->addWidget(dbgCarteiras, 1);

    auto *opcoes = new QHBoxLayout;
    radioButtonPendentes = controle<QRadioButton>(u"radioButtonPendentes"_s, Conteudo(), u"Pendentes"_s);
    radioButtonRecriar =
        controle<QRadioButton>(u"radioButtonRecriar"_s, Conteudo(), u"Recriar arquivos de um período"_s);
    radioButtonPendentes->setChecked(true);
    panelDate = controle<QWidget>(u"panelDate"_s, Conteudo());
    auto *datas = new QHBoxLayout(panelDate);
    datas->setContentsMargins(0, 0, 0, 0);
    dateInicio = remessa_ui::CampoData(u"dateInicio"_s, panelDate);
    dateFim = remessa_ui::CampoData(u"dateFim"_s, panelDate);
    datas->addWidget(dateInicio);
    datas->addWidget(new QLabel(u"até"_s, panelDate));
    datas->addWidget(dateFim);
    // Hidden by hand, since the toggled signal is connected further down and misses the setChecked
    // above.
    panelDate->hide();
    CheckBoxGeraSegS = controle<QCheckBox>(u"CheckBoxGeraSegS"_s, Conteudo(), u"Gerar registro Segmento S"_s);
    opcoes->addWidget(radioButtonPendentes);
    opcoes->addWidget(radioButtonRecriar);
    opcoes->addWidget(panelDate);
    opcoes->addStretch(1);
    opcoes->addWidget(CheckBoxGeraSegS);
    coluna->addLayout(opcoes);

    auto *botoes = new QHBoxLayout;
    btnGerar = controle<QPushButton>(u"btnGerar"_s, Conteudo(), u"Gerar arquivos "_s);
    btnAbrirArquivo = controle<QPushButton>(u"btnAbrirArquivo"_s, Conteudo(), u"Mostrar arquivo na pasta"_s);
    btnAbrirArquivo->setEnabled(false);
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnAbrirArquivo);
    botoes->addStretch(1);
    coluna->addLayout(botoes);

    // Listening to one button is enough: the two share a parent, so Qt unticks one when the other
    // is chosen, and this signal fires on both changes.
    connect(radioButtonPendentes, &QRadioButton::toggled, this,
            [this](bool marcado) { panelDate->setVisible(!marcado); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnAbrirArquivo, &QPushButton::clicked, this, [this] { btnAbrirArquivoClick(); });
    connect(dbgCarteiras, &QTableWidget::currentCellChanged, this, [this] { linhaAtualMudou(); });
    connect(dbgCarteiras, &QTableWidget::cellClicked, this, [this](int linha, int col) {
        if (col == ColGerar)
            alternaMarca(linha);
    });
    setTabOrder(dbgCarteiras, radioButtonPendentes);
    setTabOrder(radioButtonPendentes, radioButtonRecriar);
    setTabOrder(radioButtonRecriar, dateInicio);
    setTabOrder(dateInicio, dateFim);
    setTabOrder(dateFim, CheckBoxGeraSegS);
    setTabOrder(CheckBoxGeraSegS, btnGerar);
    setTabOrder(btnGerar, btnAbrirArquivo);
}

void TFBancoTransmissao::FormCreate()
{
    TFPadraoFormGeral::FormCreate();
    // Segment S is on unless the stored parameter is a number equal to zero: a blank, "abc" and
    // "1" all tick the box, "0" clears it.
    const QString valor = shared::LeParametro(m_conexao, kParametroSegS).trimmed();
    bool ok = false;
    const int n = valor.toInt(&ok);
    CheckBoxGeraSegS->setChecked(valor.isEmpty() || !ok || n != 0);
}

void TFBancoTransmissao::FormShow()
{
    TFPadraoFormGeral::FormShow();
    // The list is read anew whenever this runs, so ticks and results held from before are
    // replaced.
    m_carteiras = bankfiles::CarregaCarteirasRemessa(m_conexao);
    preencheGrade();
    if (!m_carteiras.empty())
        dbgCarteiras->setCurrentCell(0, ColNome);
    const QDate ontem = QDate::currentDate().addDays(-1);
    dateInicio->setDate(ontem);
    dateFim->setDate(ontem);
    // With an empty list setCurrentCell is not called, so the folder button's state is set here
    // explicitly.
    linhaAtualMudou();
    btnGerar->setFocus();
}

void TFBancoTransmissao::alternaMarca(int linha)
{
    // Rows outside the list are ignored, which covers currentRow() being -1 when Space is pressed
    // with no current row. The change goes into the vector first and is then drawn.
    if (linha < 0 || linha >= int(m_carteiras.size()))
        return;
    m_carteiras[linha].Gerar = !m_carteiras[linha].Gerar;
    atualizaLinha(linha);
}

bool TFBancoTransmissao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Space works from whichever column is current. Returning true keeps the key from the table,
    // whose own handling of a checkable cell could toggle the tick a second time.
    if (objeto == dbgCarteiras && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space) {
        alternaMarca(dbgCarteiras->currentRow());
        return true;
    }
    return TFPadraoFormGeral::eventFilter(objeto, evento);
}

void TFBancoTransmissao::preencheGrade()
{
    dbgCarteiras->setRowCount(int(m_carteiras.size()));
    for (int i = 0; i < int(m_carteiras.size()); ++i)
        atualizaLinha(i);
}

void TFBancoTransmissao::atualizaLinha(int linha)
{
    const TLinhaCarteira &l = m_carteiras[linha];
    const QStringList textos = {QString(),
                                l.Carteira.Nome,
                                l.Carteira.Carteira,
                                QString::number(l.QtdBoletos),
                                QString::number(l.QtdBaixar),
                                l.CaminhoNormal,
                                l.Status};
    for (int c = 0; c < Colunas; ++c) {
        // setItem takes ownership of the new item and deletes the one it replaces, so a row can be
        // redrawn any number of times without freeing anything here.
        auto *item = new QTableWidgetItem(textos[c]);
        if (c == ColGerar)
            item->setCheckState(l.Gerar ? Qt::Checked : Qt::Unchecked);
        if (c == ColQtdBoletos || c == ColQtdBaixar)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgCarteiras->setItem(linha, c, item);
    }
    // A new status in the same row does not fire currentCellChanged, so the folder button is
    // refreshed here.
    if (linha == dbgCarteiras->currentRow())
        linhaAtualMudou();
}

void TFBancoTransmissao::linhaAtualMudou()
{
    const int linha = dbgCarteiras->currentRow();
    // The range test comes first because the row may be -1. The text compared is the status a
    // successful GerarArquivoCarteira leaves in the row, so the two must stay equal.
    btnAbrirArquivo->setEnabled(linha >= 0 && linha < int(m_carteiras.size()) &&
                                m_carteiras[linha].Status == u"Gerado");
}

void TFBancoTransmissao::btnGerarClick()
{
    // Stored before the checks and the question, so the Segment S choice is remembered even when
    // the run does not go ahead.
    shared::GravaParametro(m_conexao, kParametroSegS, CheckBoxGeraSegS->isChecked() ? u"1"_s : u"0"_s,
                           kDescricaoSegS);
    if (!shared::ValidaCarteirasAtendidas())
        return;
    bool gerou = false;
    if (shared::CaixaMensagem(u"Gerar os arquivos de transmissão de boletos?"_s,
                              u"Arquivos de envio aos bancos"_s,
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        bankfiles::TOpcoesRemessa o;
        o.Modo = radioButtonRecriar->isChecked() ? TModoRemessa::RecriarPeriodo : TModoRemessa::Pendentes;
        o.Inicio = dateInicio->date();
        o.Fim = dateFim->date();
        o.GeraSegmentoS = CheckBoxGeraSegS->isChecked();
        o.PastaPrograma = shared::PastaSistema();
        o.Relogio = Relogio;
        o.IdFuncionario = shared::CodigoFuncionarioLogado;
        o.Build = shared::VersaoBuildAtual();
        o.PastaCopiaBancoBrasil =
            shared::LeConfiguracaoInstalacao(u"REMESSA"_s, u"PASTA_COPIA_BB"_s).trimmed();
        // Only the value "1" installs the question; otherwise ConfirmaGravacao stays null and the
        // run commits without asking. No is the default button, and answering it rolls that
        // wallet's run back.
        if (shared::LeConfiguracaoInstalacao(u"REMESSA"_s, u"CONFIRMA_GRAVACAO"_s).trimmed() == u"1")
            o.ConfirmaGravacao = [] {
                return shared::CaixaMensagem(u"Deseja gravar os campos DT_TRANSMIT E INV_TRANSMIT?"_s,
                                             u"Confirmação"_s,
                                             platform::MbYesNo | platform::MbIconQuestion |
                                                 platform::MbDefButton2) == platform::AnswerYes;
            };
        const bankfiles::TEmitenteRemessa emitente = bankfiles::LeEmitenteRemessa(m_conexao);
        for (int i = 0; i < int(m_carteiras.size()); ++i) {
            TLinhaCarteira &l = m_carteiras[i];
            // A ticked wallet with nothing pending is skipped unless a period is being re-created,
            // since the counts cover only unsent boletos and write-off requests. With 0 boletos
            // and 2 write-offs it runs in both modes; with 0 and 0 only in a re-creation. A wallet
            // just written has counts of zero, so a second click in pending mode passes it by.
            if (!l.Gerar || (l.QtdBoletos <= 0 && l.QtdBaixar <= 0 && o.Modo != TModoRemessa::RecriarPeriodo))
                continue;
            // Set before the run, so a wallet that then fails still counts as tried and the
            // closing message is not shown.
            gerou = true;
            o.Progresso = [nome = l.Carteira.Nome](int feitos, int total) {
                shared::uFuncoesKv::MostraAguarde(total, u"Gerando o arquivo de "_s + nome, feitos > 0,
                                                  false);
            };
            bankfiles::TRemessaGerada r;
            try {
                r = bankfiles::GerarArquivoCarteira(m_conexao, l, emitente, o);
            } catch (const std::exception &e) {
                // The wait popup is closed before a message box opens, here and on the normal path
                // below.
                shared::FechaAguarde();
                shared::MostraMensagem(bankfiles::MensagemFalhaRemessa(o.Modo, l.Carteira.Nome) + u"\r"_s +
                                           QString::fromUtf8(e.what()),
                                       platform::MessageKind::Warning);
                atualizaLinha(i);
                // An error ends the loop: the wallets after this one are not tried, while files
                // already made for earlier ones stay, each run having its own transaction.
                break;
            }
            shared::FechaAguarde();
            atualizaLinha(i);
            if (!r.Mensagem.isEmpty())
                shared::MostraMensagem(r.Mensagem, platform::MessageKind::Warning);
            if (!r.SemSacado.isEmpty())
                shared::MostraMensagem(u"Títulos sem o cadastro do cliente, não enviados:\r"_s +
                                           r.SemSacado.join(u"\r"_s),
                                       platform::MessageKind::Warning);
        }
        if (!m_carteiras.empty())
            dbgCarteiras->setCurrentCell(0, ColNome);
    }
    shared::RegistraUsoRecurso(10, int(shared::TRecursoSis::trec90_Contas_Receber_ArqRemessa), 1);
    if (!gerou)
        shared::MostraMensagem(u"Nenhuma carteira com boletos a gerar foi selecionada."_s,
                               platform::MessageKind::Warning);
}

void TFBancoTransmissao::btnAbrirArquivoClick()
{
    const int linha = dbgCarteiras->currentRow();
    if (linha < 0 || linha >= int(m_carteiras.size()) || m_carteiras[linha].CaminhoNormal.isEmpty())
        return;
    // The folder is opened, not the file: for "C:/sis/SAFRA/a.rem" the launcher gets
    // "C:/sis/SAFRA".
    shared::lancadorDesktop().abreComAplicativo(QFileInfo(m_carteiras[linha].CaminhoNormal).absolutePath());
}

// Makes the window available in two ways: under its class name, where the registry's caller
// receives a new window, and as a browse handler that checks the wallets and opens it directly.
void InstalaFormulariosRemessa()
{
    InstalaFormularioCartorio();
    InstalaRelatoriosBoletos();
    shared::RegistraFormulario(u"TFBancoTransmissao"_s,
                               [](QWidget *dono) -> QWidget * { return new TFBancoTransmissao(dono); });
    RegistraManipuladorBrowse(u"GerarArquivosCobrancaClick"_s, [](TFormBrowse &janela) {
        if (!shared::ValidaCarteirasAtendidas())
            return;
        // The window lives on the stack and exec() blocks until it is closed, so it is destroyed
        // on leaving the handler.
        TFBancoTransmissao f(&janela);
        f.exec();
    });
}

} // namespace tavil::backoffice
