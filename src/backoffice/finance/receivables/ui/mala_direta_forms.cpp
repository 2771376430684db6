/*
 * Edits and previews two kinds of customer letter, one for overdue instalments and one based on
 * stored text models, and opens them from the customers browse. abreCarta collects the current and
 * the listed customer ids, and the dialog receives both before exec. The base class turns the
 * preview button into save, build and show, through the virtual GravaTextos and
 * ConfiguraRelatorio. Texts are also saved whenever an editor loses the focus, so GravaTextos must
 * be able to run at any moment. The base creates the logo, checkbox and button, and each derived
 * constructor places them in its own layout.
 */
#include "backoffice/finance/receivables/ui/mala_direta_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

namespace {

template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Reads the shared mask at each call and falls back to two decimals when it is empty.
QString mascaraPreco()
{
    const QString m = shared::sFormatoPreco;
    return m.isEmpty() ? QStringLiteral("#,##0.00") : m;
}

} // namespace

// --- the base

TFormMalaDiretaBase::TFormMalaDiretaBase(QWidget *parent, platform::db::Connection &conexao)
    : QDialog(parent), m_conexao(conexao)
{
    imgLogo = nomeado(new QLabel(this), "imgLogo");
    imgLogo->setFixedSize(200, 70);
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->installEventFilter(this);
    cckTodos =
        nomeado(new QCheckBox(QStringLiteral("&Imprimir para todos os clientes listados"), this), "cckTodos");
    btnVisualizar = nomeado(new QPushButton(QStringLiteral("&Visualizar"), this), "btnVisualizar");
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    // Read once per dialog. It supplies the logo here and in the letters, and the names and phone
    // in the arrears letter's default footer.
    m_emitente = mala::LeEmitenteMala(conexao);
    // Fits the logo into 200 x 70 and keeps its proportions: 400 x 70 becomes 200 x 35. The
    // letters get the unscaled image.
    if (!m_emitente.logo.isNull())
        imgLogo->setPixmap(QPixmap::fromImage(m_emitente.logo).scaled(imgLogo->size(), Qt::KeepAspectRatio));
}

// Serves the logo and the editors that the derived constructors register. A click on the logo is
// consumed, while a focus loss is passed on after the save so that the editor still handles it.
bool TFormMalaDiretaBase::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == imgLogo && event->type() == QEvent::MouseButtonPress) {
        shared::MostraMensagem(
            QStringLiteral("Para alterar a logomarca, acesse o menu Configurações/Emitente."),
            platform::MessageKind::Information);
        return true;
    }
    if (event->type() == QEvent::FocusOut && qobject_cast<QTextEdit *>(objeto))
        GravaTextos(); // leaving an editor saves its text at once
    return QDialog::eventFilter(objeto, event);
}

// With the box unchecked only id_cliente gets a letter, even if clientesListados is filled.
QList<int> TFormMalaDiretaBase::clientesImpressao() const
{
    return cckTodos->isChecked() ? clientesListados : QList<int>{id_cliente};
}

// Saving comes first, so the stored text is the one previewed. ConfiguraRelatorio must have filled
// relatorio before the preview opens.
void TFormMalaDiretaBase::btnVisualizarClick()
{
    GravaTextos();
    ConfiguraRelatorio();
    platform::report::showReportPreview(relatorio, shared::TformRelPadraoFast::ExportacoesPrevisualizacao(),
                                        this);
}

// --- the arrears letter

TFormRelMalaDiretaClientesAtraso::TFormRelMalaDiretaClientesAtraso(QWidget *parent,
                                                                   platform::db::Connection &conexao)
    : TFormMalaDiretaBase(parent, conexao)
{
    setObjectName(QStringLiteral("FormRelMalaDiretaClientesAtraso"));
    setWindowTitle(QStringLiteral("Mala Direta Clientes em Atraso"));
    resize(607, 629);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(imgLogo);
    auto *previa = new QVBoxLayout;
    lblNome = nomeado(new QLabel(this), "lblNome");
    lblEndereco = nomeado(new QLabel(this), "lblEndereco");
    lblBairro = nomeado(new QLabel(this), "lblBairro");
    lblCidade = nomeado(new QLabel(this), "lblCidade");
    lblContato = nomeado(new QLabel(this), "lblContato");
    for (QLabel *l : {lblNome, lblEndereco, lblBairro, lblCidade, lblContato})
        previa->addWidget(l);
    topo->addLayout(previa, 1);
    v->addLayout(topo);
    auto *grupoCab = new QGroupBox(QStringLiteral("Texto para o cabeçalho"), this);
    auto *gc = new QVBoxLayout(grupoCab);
    RichEditCabecalho = nomeado(new QTextEdit(grupoCab), "RichEditCabecalho");
    // Tab moves to the next control instead of typing a tab. Rich text is refused because only the
    // plain text is stored and printed.
    RichEditCabecalho->setTabChangesFocus(true);
    RichEditCabecalho->setAcceptRichText(false);
    gc->addWidget(RichEditCabecalho);
    v->addWidget(grupoCab, 1);
    for (int i = 0; i < 7; ++i) {
        lblLinha[i] = new QLabel(this);
        // Object names run from lblLinha1 to lblLinha7, one above the array index.
        lblLinha[i]->setObjectName(QStringLiteral("lblLinha%1").arg(i + 1));
        v->addWidget(lblLinha[i]);
    }
    auto *grupoRod = new QGroupBox(QStringLiteral("Texto para o rodapé"), this);
    auto *gr = new QVBoxLayout(grupoRod);
    RichEditRodape = nomeado(new QTextEdit(grupoRod), "RichEditRodape");
    RichEditRodape->setTabChangesFocus(true);
    RichEditRodape->setAcceptRichText(false);
    gr->addWidget(RichEditRodape);
    v->addWidget(grupoRod, 1);
    cckCabecalho = nomeado(new QCheckBox(QStringLiteral("Imprimir o cabeçalho"), this), "cckCabecalho");
    cckRodape = nomeado(new QCheckBox(QStringLiteral("Imprimir o rodapé"), this), "cckRodape");
    cckCabecalho->setChecked(true);
    cckRodape->setChecked(true);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(cckTodos);
    opcoes->addWidget(cckCabecalho);
    opcoes->addWidget(cckRodape);
    opcoes->addStretch();
    opcoes->addWidget(btnVisualizar);
    v->addLayout(opcoes);
    // Without these filters the texts would be saved only on preview, not when an editor loses the
    // focus.
    RichEditCabecalho->installEventFilter(this);
    RichEditRodape->installEventFilter(this);
}

void TFormRelMalaDiretaClientesAtraso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the window again must not reload the texts over what the user has typed.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormRelMalaDiretaClientesAtraso::FormShow()
{
    // A date or number of days set before the first show is kept; an invalid date or a negative
    // number means it still has to be read. A parameter that is not a number counts as 0 days.
    if (!dDataeHoraDoServidor.isValid())
        dDataeHoraDoServidor = shared::LeDataHoraServidor(&m_conexao, u'D').toDateTime().date();
    if (iCarenciaCobranca < 0)
        iCarenciaCobranca = platform::StrToIntDef(
            shared::LeParametro(m_conexao, QStringLiteral("DIAS_CARENCIA")).trimmed(), 0);
    // The window shows id_cliente alone, whatever the checkbox says. ConfiguraRelatorio repeats
    // the query for the chosen customers with the same cut-off.
    const QList<mala::TParcelaAtraso> parcelas = mala::ParcelasAtraso(
        m_conexao, {id_cliente}, mala::CorteAtraso(dDataeHoraDoServidor, iCarenciaCobranca));
    if (parcelas.isEmpty()) {
        lblLinha[0]->setText(QStringLiteral("Cliente sem contas em atraso."));
        lblLinha[0]->setStyleSheet(QStringLiteral("color: red"));
    } else {
        // Each instalment carries its customer's data, so the first one is enough for the address
        // lines.
        const mala::TClienteMala &c = parcelas.first().cliente;
        lblNome->setText(c.nome);
        lblEndereco->setText(mala::LinhaEndereco(c));
        lblBairro->setText(c.bairro);
        lblCidade->setText(mala::LinhaCidade(c));
        lblContato->setText(mala::LinhaContato(c));
        // One label per instalment, seven at most: with ten overdue, three are not shown here, but
        // the letter is built from the full list.
        for (int i = 0; i < 7 && i < parcelas.size(); ++i)
            lblLinha[i]->setText(parcelas.at(i).documento + QStringLiteral("   ") +
                                 parcelas.at(i).vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                                 QStringLiteral("   R$ ") +
                                 platform::FormatFloat(QStringLiteral(",0.00"), parcelas.at(i).valor));
    }
    // This letter's texts are stored under id 1, the header as part 1 and the footer as part 2.
    // The default text is used when no stored one is returned, and the next save then stores it.
    RichEditCabecalho->setPlainText(
        mala::LeTextoMala(m_conexao, 1, 1).value_or(mala::TextoCabecalhoAtrasoPadrao()));
    RichEditRodape->setPlainText(
        mala::LeTextoMala(m_conexao, 1, 2)
            .value_or(mala::TextoRodapeAtrasoPadrao(m_emitente.ddd, m_emitente.fone, m_emitente.nome)));
}

// Writes both texts, whichever editor lost the focus.
void TFormRelMalaDiretaClientesAtraso::GravaTextos()
{
    mala::GravaTextoMala(m_conexao, 1, 1, RichEditCabecalho->toPlainText());
    mala::GravaTextoMala(m_conexao, 1, 2, RichEditRodape->toPlainText());
}

// Relies on the date and the days settled in FormShow, so the window must have been shown before.
// The texts come from the editors, and both are passed along with the flags that say whether to
// print them.
void TFormRelMalaDiretaClientesAtraso::ConfiguraRelatorio()
{
    const QList<mala::TParcelaAtraso> parcelas = mala::ParcelasAtraso(
        m_conexao, clientesImpressao(), mala::CorteAtraso(dDataeHoraDoServidor, iCarenciaCobranca));
    mala::MontaCartaAtraso(relatorio, parcelas, RichEditCabecalho->toPlainText(),
                           RichEditRodape->toPlainText(), cckCabecalho->isChecked(), cckRodape->isChecked(),
                           mascaraPreco(), m_emitente.logo);
    relatorio.setVariable(QStringLiteral("MascaraQuant"), shared::sFormatoQtde);
}

// --- the model letter

TFormRelMalaDiretaClientes::TFormRelMalaDiretaClientes(QWidget *parent, platform::db::Connection &conexao)
    : TFormMalaDiretaBase(parent, conexao)
{
    setObjectName(QStringLiteral("FormRelMalaDiretaClientes"));
    setWindowTitle(QStringLiteral("Mala Direta Clientes"));
    resize(609, 609);
    auto *v = new QVBoxLayout(this);
    v->addWidget(imgLogo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Modelos de carta:"), this));
    ComboBoxModelos = nomeado(new QComboBox(this), "ComboBoxModelos");
    linha->addWidget(ComboBoxModelos, 1);
    btnNovo = nomeado(new QPushButton(QStringLiteral("&Novo"), this), "btnNovo");
    btnNovo->setToolTip(QStringLiteral("Novo modelo"));
    btnExcluir = nomeado(new QPushButton(QStringLiteral("&Excluir"), this), "btnExcluir");
    btnExcluir->setToolTip(QStringLiteral("Excluir mala direta"));
    // Stays disabled until ComboBoxModelosChange finds a model that may be deleted.
    btnExcluir->setEnabled(false);
    linha->addWidget(btnNovo);
    linha->addWidget(btnExcluir);
    v->addLayout(linha);
    auto *grupo = new QGroupBox(QStringLiteral("Texto para impressão"), this);
    auto *g = new QVBoxLayout(grupo);
    RichEditCabecalho = nomeado(new QTextEdit(grupo), "RichEditCabecalho");
    RichEditCabecalho->setTabChangesFocus(true);
    RichEditCabecalho->setAcceptRichText(false);
    RichEditCabecalho->installEventFilter(this);
    g->addWidget(RichEditCabecalho);
    v->addWidget(grupo, 1);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(cckTodos);
    opcoes->addStretch();
    opcoes->addWidget(btnVisualizar);
    v->addLayout(opcoes);
    // This signal also fires for changes made in code, which is why carregaModelos blocks it while
    // refilling.
    connect(ComboBoxModelos, &QComboBox::currentIndexChanged, this, [this] { ComboBoxModelosChange(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
}

void TFormRelMalaDiretaClientes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        carregaModelos(QStringLiteral("Padrão"));
    }
}

// Reloads the models and selects one by name, ignoring case. Combo entries and m_modelos must keep
// the same order, since the combo's index is used to read the list. Without a match the index
// stays -1, so no model is current and the editor is emptied.
void TFormRelMalaDiretaClientes::carregaModelos(const QString &selecionar)
{
    m_modelos = mala::CarregaModelos(m_conexao);
    // Otherwise the first addItem would select entry 0 and run the change handler in the middle of
    // the refill. After unblocking, the handler is called by hand, so it runs once even if the
    // index did not change.
    QSignalBlocker b(ComboBoxModelos);
    ComboBoxModelos->clear();
    int indice = -1;
    for (int i = 0; i < m_modelos.size(); ++i) {
        ComboBoxModelos->addItem(m_modelos.at(i).descricao);
        if (m_modelos.at(i).descricao.compare(selecionar, Qt::CaseInsensitive) == 0)
            indice = i;
    }
    ComboBoxModelos->setCurrentIndex(indice);
    b.unblock();
    ComboBoxModelosChange();
}

void TFormRelMalaDiretaClientes::ComboBoxModelosChange()
{
    const int i = ComboBoxModelos->currentIndex();
    // An id of 0 means no current model. A positive id implies that i is in range, which the at(i)
    // calls below depend on. The previous text is saved when the editor loses the focus, while
    // m_idModelo still names the previous model.
    m_idModelo = i >= 0 && i < m_modelos.size() ? m_modelos.at(i).id : 0;
    RichEditCabecalho->setPlainText(m_idModelo > 0 ? m_modelos.at(i).conteudo : QString());
    // The model called "Padrão", in any case, cannot be deleted from here.
    btnExcluir->setEnabled(m_idModelo > 0 && m_modelos.at(i).descricao.compare(QStringLiteral("Padrão"),
                                                                               Qt::CaseInsensitive) != 0);
}

// Does nothing while no model is current. The copy in m_modelos is updated too, because returning
// to a model fills the editor from that copy and not from the database.
void TFormRelMalaDiretaClientes::GravaTextos()
{
    if (m_idModelo <= 0)
        return;
    mala::GravaTextoMala(m_conexao, m_idModelo, 1, RichEditCabecalho->toPlainText());
    for (mala::TModeloMala &m : m_modelos)
        if (m.id == m_idModelo)
            m.conteudo = RichEditCabecalho->toPlainText();
}

void TFormRelMalaDiretaClientes::btnNovoClick()
{
    QInputDialog pergunta(this);
    pergunta.setObjectName(QStringLiteral("dlgNovoModelo"));
    pergunta.setWindowTitle(QStringLiteral("Novo modelo"));
    pergunta.setLabelText(QStringLiteral("Nome para a nova mala direta:"));
    // A name made only of spaces counts as empty and ends the action like a cancel.
    if (pergunta.exec() != QDialog::Accepted || pergunta.textValue().trimmed().isEmpty())
        return;
    // Saved before the reload below replaces both the model list and the editor's text.
    GravaTextos();
    int id = 0;
    const QString erro = mala::NovoModelo(m_conexao, pergunta.textValue(), &id);
    // A non-empty string is the message to show; the list and the current model then stay as they
    // were.
    if (!erro.isEmpty()) {
        shared::CaixaMensagem(erro, QStringLiteral("Atenção"), platform::MbOk | platform::MbIconWarning);
        return;
    }
    // The new entry is looked up by the first 30 characters of its name, so a 34-character name is
    // searched without its last four.
    carregaModelos(pergunta.textValue().left(30));
    RichEditCabecalho->clear();
    RichEditCabecalho->setFocus();
}

void TFormRelMalaDiretaClientes::btnExcluirClick()
{
    const int i = ComboBoxModelos->currentIndex();
    if (m_idModelo <= 0 || i < 0)
        return;
    if (shared::CaixaMensagem(QStringLiteral("Tem certeza que deseja excluir a mala direta ") +
                                  ComboBoxModelos->currentText() + QLatin1Char('?'),
                              QString(),
                              platform::MbOkCancel | platform::MbIconQuestion) != platform::AnswerOk)
        return;
    mala::ExcluiModelo(m_conexao, m_idModelo);
    // Cleared before the reload, so that a save on focus loss cannot write to the deleted model.
    m_idModelo = 0;
    carregaModelos(QStringLiteral("Padrão"));
}

// Uses the text in the editor, so a letter can be previewed even when no model is selected.
void TFormRelMalaDiretaClientes::ConfiguraRelatorio()
{
    mala::MontaCartaModelo(relatorio, mala::ClientesMala(m_conexao, clientesImpressao()),
                           RichEditCabecalho->toPlainText(), m_emitente.logo);
}

// --- the customers browse's entries

namespace {

// Calls prepara with the current customer and the ids of the whole browse in its own order. A
// closed or empty dataset opens no letter.
template <typename F> void abreCarta(TFormBrowse &janela, F &&prepara)
{
    platform::dataset::ClientDataSet &cds = janela.cdsModulo;
    if (!cds.active() || cds.isEmpty())
        return;
    // Taken before the full load and the scan, so it is the row the user was on.
    const int atual = cds.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    janela.LeTodosRegistros();
    QList<int> listados;
    // The scan ends past the last record, so the position is noted here and put back before the
    // letter opens.
    const int linha = cds.recNo();
    for (cds.first(); !cds.eof(); cds.next())
        listados << cds.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    cds.setRecNo(linha);
    prepara(atual, listados);
}

} // namespace

// Registers one handler per letter under a name. The main connection is dereferenced on the click,
// not here, so it may be set up later than this call.
void InstalaMalaDireta()
{
    RegistraManipuladorBrowse(QStringLiteral("MalaDiretaAtrasoClick"), [](TFormBrowse &janela) {
        abreCarta(janela, [&janela](int atual, const QList<int> &listados) {
            TFormRelMalaDiretaClientesAtraso carta(&janela, *shared::ConexaoPrincipal);
            // Both ids are set before exec, because the first show already queries id_cliente.
            carta.id_cliente = atual;
            carta.clientesListados = listados;
            carta.exec();
        });
    });
    RegistraManipuladorBrowse(QStringLiteral("MalaDiretaModelosClick"), [](TFormBrowse &janela) {
        abreCarta(janela, [&janela](int atual, const QList<int> &listados) {
            TFormRelMalaDiretaClientes carta(&janela, *shared::ConexaoPrincipal);
            carta.id_cliente = atual;
            carta.clientesListados = listados;
            carta.exec();
        });
    });
}

} // namespace tavil::backoffice
