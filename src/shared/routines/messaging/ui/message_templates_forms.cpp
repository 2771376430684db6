#include "shared/routines/messaging/ui/message_templates_forms.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/modal_result.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::shared {

namespace {

template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QComboBox *comboModulos(QWidget *pai)
{
    auto *c = nomeado(new QComboBox(pai), "cbxModulo");
    for (TModuloSistema m : {tmsContaReceber, tmsOSAgenda})
        c->addItem(ModuloSistemaParaDescricao(m), int(m));
    return c;
}

std::optional<TModuloSistema> moduloEscolhido(const QComboBox *c)
{
    if (c->currentIndex() < 0)
        return std::nullopt;
    return TModuloSistema(c->currentData().toInt());
}

void escolheModulo(QComboBox *c, const QString &codigo)
{
    c->setCurrentIndex(c->findData(int(TextoParaModuloSistema(codigo))));
}

// Records the field as the variables' target when `evento` leaves it (or, with `entrando`, enters it).
bool registraAlvo(TAlvoVariavel &alvo, QObject *objeto, QEvent *evento, const QList<QWidget *> &campos,
                  bool entrando)
{
    const bool conta = evento->type() == QEvent::FocusOut || (entrando && evento->type() == QEvent::FocusIn);
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!conta || !w || !campos.contains(w))
        return false;
    alvo.FObject = w;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        alvo.FTarget = e->text();
        alvo.FPosition = e->cursorPosition();
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        alvo.FTarget = m->toPlainText();
        alvo.FPosition = m->textCursor().position();
    }
    return false;
}

void insereNoAlvo(TAlvoVariavel &alvo, QListWidget *lista, const QString &aviso)
{
    if (!alvo.FObject) {
        MostraMensagem(aviso, platform::MessageKind::Information);
        return;
    }
    if (!lista->currentItem())
        return;
    // The copy takes the variable too, and the caret stays: the next one lands in front of it.
    alvo.FTarget = InsereVariavel(alvo.FTarget, alvo.FPosition, lista->currentItem()->text());
    const QString &texto = alvo.FTarget;
    if (auto *e = qobject_cast<QLineEdit *>(alvo.FObject))
        e->setText(texto);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(alvo.FObject))
        m->setPlainText(texto);
}

QListWidget *listaVariaveis(QWidget *pai)
{
    auto *l = nomeado(new QListWidget(pai), "lbVariaveis");
    l->setToolTip(QStringLiteral("Duplo clique para adicionar"));
    return l;
}

QWidget *botoesOkCancelar(QDialog *janela, QPushButton *&ok, QPushButton *&cancelar)
{
    auto *painel = new QWidget(janela);
    auto *h = new QHBoxLayout(painel);
    h->addStretch();
    ok = nomeado(new QPushButton(QStringLiteral("OK"), painel), "btnOK");
    cancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), painel), "btnCancelar");
    h->addWidget(ok);
    h->addWidget(cancelar);
    QObject::connect(cancelar, &QPushButton::clicked, janela, &QDialog::reject);
    return painel;
}

QTableWidget *gradeModelos(QWidget *pai, const QStringList &titulos)
{
    auto *g = nomeado(new QTableWidget(0, int(titulos.size()), pai), "DBGrid1");
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QWidget *botoesLista(QDialog *janela, QPushButton *&novo, QPushButton *&alterar, QPushButton *&excluir)
{
    auto *painel = nomeado(new QWidget(janela), "pnlBotoes");
    auto *h = new QHBoxLayout(painel);
    novo = nomeado(new QPushButton(QStringLiteral("Novo"), painel), "btnNovo");
    alterar = nomeado(new QPushButton(QStringLiteral("Alterar"), painel), "btnAlterar");
    excluir = nomeado(new QPushButton(QStringLiteral("Excluir"), painel), "btnExcluir");
    h->addWidget(novo);
    h->addWidget(alterar);
    h->addWidget(excluir);
    h->addStretch();
    return painel;
}

const QString kSemCampoEmail = QStringLiteral(
    "Selecione um dos campos (Descrição, Assunto, Assunto do e-mail) para incluir as variáveis!");
const QString kSemCampoWhatsApp =
    QStringLiteral("Selecione um dos campos (Descrição, Assunto) para incluir as variáveis!");

} // namespace

// --- e-mail editor

TfmCadEmailTemplate::TfmCadEmailTemplate(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("fmCadEmailTemplate"));
    setWindowTitle(QStringLiteral("Modelo de E-mail"));
    resize(760, 480);
    auto *l = new QHBoxLayout;
    auto *campos = new QFormLayout;
    cbxModulo = comboModulos(this);
    cbxModulo->setCurrentIndex(-1);
    edtDescricao = nomeado(new QLineEdit(this), "edtDescricao");
    edtDescricao->setMaxLength(100);
    edtAssunto = nomeado(new QLineEdit(this), "edtAssunto");
    edtAssunto->setMaxLength(100);
    memBody = nomeado(new QPlainTextEdit(this), "memBody");
    campos->addRow(QStringLiteral("Módulo:"), cbxModulo);
    campos->addRow(QStringLiteral("Descrição:"), edtDescricao);
    campos->addRow(QStringLiteral("Assunto:"), edtAssunto);
    campos->addRow(QStringLiteral("Mensagem:"), memBody);
    l->addLayout(campos, 3);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("Variáveis Disponíveis"), this));
    lbVariaveis = listaVariaveis(this);
    direita->addWidget(lbVariaveis);
    l->addLayout(direita, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(l);
    v->addWidget(botoesOkCancelar(this, btnOK, btnCancelar));
    for (QWidget *w : {static_cast<QWidget *>(edtDescricao), static_cast<QWidget *>(edtAssunto),
                       static_cast<QWidget *>(memBody)})
        w->installEventFilter(this);
    connect(cbxModulo, &QComboBox::currentIndexChanged, this, [this] { AtualizaModulo(); });
    connect(lbVariaveis, &QListWidget::itemDoubleClicked, this, [this] { InsereVariavelSelecionada(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TfmCadEmailTemplate::Preenche(const TModeloEmail &modelo)
{
    FID = modelo.id;
    escolheModulo(cbxModulo, modelo.modulo);
    edtAssunto->setText(modelo.assunto);
    edtDescricao->setText(modelo.descricao);
    memBody->setPlainText(QString(modelo.corpo).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TfmCadEmailTemplate::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    cbxModulo->setEnabled(FID == 0);
    AtualizaModulo();
}

void TfmCadEmailTemplate::AtualizaModulo()
{
    const std::optional<TModuloSistema> modulo = moduloEscolhido(cbxModulo);
    lbVariaveis->clear();
    lbVariaveis->addItems(VariaveisModeloEmail(modulo));
    if (FID != 0)
        return;
    edtDescricao->setText(QStringLiteral("Modelo e-mail ") + (modulo ? cbxModulo->currentText() : QString()));
    edtAssunto->clear();
    memBody->clear();
    if (modulo == tmsContaReceber) {
        edtAssunto->setText(AssuntoEmailPadrao());
        memBody->setPlainText(CorpoEmailPadrao().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
}

void TfmCadEmailTemplate::InsereVariavelSelecionada()
{
    insereNoAlvo(alvo, lbVariaveis, kSemCampoEmail);
}

void TfmCadEmailTemplate::btnOKClick()
{
    const std::optional<TModuloSistema> modulo = moduloEscolhido(cbxModulo);
    if (!modulo) {
        MostraMensagem(QStringLiteral("Selecione o módulo do modelo."), platform::MessageKind::Information);
        cbxModulo->setFocus();
        return;
    }
    // The memo's line breaks are stored as carriage returns, as the templates keep them.
    FID = GravaModeloEmail(m_conexao, {FID, edtAssunto->text(),
                                       memBody->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r')),
                                       ModuloSistemaParaTexto(*modulo), edtDescricao->text()});
    accept();
}

bool TfmCadEmailTemplate::eventFilter(QObject *objeto, QEvent *evento)
{
    registraAlvo(alvo, objeto, evento, {edtAssunto, edtDescricao, memBody}, false);
    return QDialog::eventFilter(objeto, evento);
}

// --- WhatsApp editor

TfmCadWhatsAppTemplate::TfmCadWhatsAppTemplate(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("fmCadWhatsAppTemplate"));
    setWindowTitle(QStringLiteral("Modelo de WhatsApp"));
    resize(760, 297);
    auto *l = new QHBoxLayout;
    auto *campos = new QFormLayout;
    cbxModulo = comboModulos(this);
    lblTipo = new QLabel(QStringLiteral("Tipo"), this);
    cbxTipo = nomeado(new QComboBox(this), "cbxTipo");
    cbxTipo->addItems({QStringLiteral("Para uma conta"), QStringLiteral("Para várias contas")});
    edtDescricao = nomeado(new QLineEdit(this), "edtDescricao");
    edtDescricao->setMaxLength(100);
    lblMensagem = new QLabel(QStringLiteral("Mensagem:"), this);
    memMensagem = nomeado(new QPlainTextEdit(this), "memMensagem");
    memCorpo = nomeado(new QPlainTextEdit(this), "memCorpo");
    memRodape = nomeado(new QPlainTextEdit(this), "memRodape");
    memCorpo->setVisible(false);
    memRodape->setVisible(false);
    campos->addRow(QStringLiteral("Módulo:"), cbxModulo);
    campos->addRow(lblTipo, cbxTipo);
    campos->addRow(QStringLiteral("Descrição:"), edtDescricao);
    campos->addRow(lblMensagem, memMensagem);
    l->addLayout(campos, 3);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("Variáveis Disponíveis"), this));
    lbVariaveis = listaVariaveis(this);
    direita->addWidget(lbVariaveis);
    l->addLayout(direita, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(l);
    v->addWidget(botoesOkCancelar(this, btnOK, btnCancelar));
    for (QWidget *w : {memMensagem, memCorpo, memRodape})
        w->installEventFilter(this);
    connect(cbxModulo, &QComboBox::currentIndexChanged, this, [this] { AtualizaModulo(); });
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, [this] { AtualizaModulo(); });
    connect(lbVariaveis, &QListWidget::itemDoubleClicked, this, [this] { InsereVariavelSelecionada(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TfmCadWhatsAppTemplate::Preenche(const TModeloWhatsApp &modelo)
{
    FID = modelo.id;
    const QSignalBlocker b1(cbxModulo);
    const QSignalBlocker b2(cbxTipo);
    escolheModulo(cbxModulo, modelo.modulo);
    cbxTipo->setCurrentIndex(modelo.tipo);
    edtDescricao->setText(modelo.descricao);
    memMensagem->setPlainText(modelo.msg);
    memCorpo->setPlainText(modelo.corpo);
    memRodape->setPlainText(modelo.rodape);
}

void TfmCadWhatsAppTemplate::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    cbxModulo->setEnabled(FID == 0);
    cbxTipo->setEnabled(FID == 0);
    if (FID == 0) {
        const QSignalBlocker b(cbxTipo);
        cbxTipo->setCurrentIndex(int(tmwUmaConta));
    }
    AtualizaModulo();
}

void TfmCadWhatsAppTemplate::AtualizaModulo()
{
    const TModuloSistema modulo = moduloEscolhido(cbxModulo).value_or(tmsContaReceber);
    const auto tipo = TTipoMsgWhatsApp(qMax(0, cbxTipo->currentIndex()));
    lblTipo->setVisible(modulo != tmsOSAgenda);
    cbxTipo->setVisible(modulo != tmsOSAgenda);
    lbVariaveis->clear();
    lbVariaveis->addItems(VariaveisModeloWhatsApp(modulo, tipo));
    if (FID != 0)
        return;
    edtDescricao->setText(QStringLiteral("Modelo mensagem Whatsapp ") + cbxModulo->currentText());
    memMensagem->setPlainText(modulo == tmsOSAgenda ? MensagemAgendamentoPadrao()
                                                    : MensagemWhatsAppPadrao(tipo));
}

void TfmCadWhatsAppTemplate::InsereVariavelSelecionada()
{
    insereNoAlvo(alvo, lbVariaveis, kSemCampoWhatsApp);
}

void TfmCadWhatsAppTemplate::btnOKClick()
{
    const TModuloSistema modulo = moduloEscolhido(cbxModulo).value_or(tmsContaReceber);
    FID = GravaModeloWhatsApp(m_conexao, {FID, memMensagem->toPlainText(), ModuloSistemaParaTexto(modulo),
                                          edtDescricao->text(), qMax(0, cbxTipo->currentIndex()),
                                          memCorpo->toPlainText(), memRodape->toPlainText()});
    accept();
}

bool TfmCadWhatsAppTemplate::eventFilter(QObject *objeto, QEvent *evento)
{
    registraAlvo(alvo, objeto, evento, {memMensagem, memCorpo, memRodape}, true);
    return QDialog::eventFilter(objeto, evento);
}

// --- the lists

TListaModelos::TListaModelos(platform::db::Connection &conexao, QWidget *parent, const QStringList &colunas)
    : QDialog(parent), m_conexao(conexao)
{
    resize(colunas.size() > 1 ? 640 : 520, 400);
    auto *v = new QVBoxLayout(this);
    DBGrid1 = gradeModelos(this, colunas);
    v->addWidget(DBGrid1);
    v->addWidget(pnlBotoes = botoesLista(this, btnNovo, btnAlterar, btnExcluir));
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this,
            [this] { FSelectMode ? Seleciona() : btnAlterarClick(); });
}

int TListaModelos::linhaAtual() const
{
    const int linha = DBGrid1->currentRow();
    return linha >= 0 && linha < DBGrid1->rowCount() ? linha : -1;
}

void TListaModelos::Carrega()
{
    const int n = carregaLinhas();
    DBGrid1->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const QStringList c = celulas(i);
        for (int j = 0; j < c.size(); ++j)
            DBGrid1->setItem(i, j, new QTableWidgetItem(c.at(j)));
    }
    if (n > 0)
        DBGrid1->selectRow(0);
}

void TListaModelos::btnNovoClick()
{
    editaLinha(-1);
    Carrega();
}

void TListaModelos::btnAlterarClick()
{
    if (linhaAtual() < 0)
        return;
    editaLinha(linhaAtual());
    Carrega();
}

void TListaModelos::btnExcluirClick()
{
    if (linhaAtual() < 0)
        return;
    excluiLinha(linhaAtual());
    Carrega();
}

void TListaModelos::Seleciona()
{
    if (linhaAtual() < 0)
        return;
    escolheLinha(linhaAtual());
    done(platform::ui::mrOk);
}

// --- e-mail list

TfmGridEmailTemplate::TfmGridEmailTemplate(platform::db::Connection &conexao, QWidget *parent)
    : TListaModelos(conexao, parent, {QStringLiteral("Descrição"), QStringLiteral("Assunto")})
{
    setObjectName(QStringLiteral("fmGridEmailTemplate"));
    setWindowTitle(QStringLiteral("Modelos de E-mail"));
    Carrega();
}

std::unique_ptr<TfmGridEmailTemplate>
TfmGridEmailTemplate::SelectTemplate(QWidget *dono, TModuloSistema modulo, platform::db::Connection *conexao)
{
    auto janela = std::make_unique<TfmGridEmailTemplate>(ConexaoOuPrincipal(conexao), dono);
    janela->m_modulo = ModuloSistemaParaTexto(modulo);
    janela->FSelectMode = true;
    janela->pnlBotoes->setVisible(false);
    janela->Carrega();
    const TSelecaoEmail s = ResolveSelecaoEmail(janela->m_modelos);
    janela->FSubjectSelected = s.assunto;
    janela->FBodySelected = s.corpo;
    return janela;
}

int TfmGridEmailTemplate::carregaLinhas()
{
    m_modelos = CarregaModelosEmail(m_conexao, m_modulo);
    return int(m_modelos.size());
}

QStringList TfmGridEmailTemplate::celulas(int linha) const
{
    return {m_modelos.at(linha).descricao, m_modelos.at(linha).assunto};
}

void TfmGridEmailTemplate::editaLinha(int linha)
{
    TfmCadEmailTemplate editor(m_conexao, this);
    if (linha >= 0)
        editor.Preenche(m_modelos.at(linha));
    editor.exec();
}

void TfmGridEmailTemplate::excluiLinha(int linha)
{
    ExcluiModeloEmail(m_conexao, m_modelos.at(linha).id);
}

void TfmGridEmailTemplate::escolheLinha(int linha)
{
    const TSelecaoEmail s = ResolveSelecaoEmail({m_modelos.at(linha)});
    FSubjectSelected = s.assunto;
    FBodySelected = s.corpo;
}

// --- WhatsApp list

TfmGridWhatsAppTemplate::TfmGridWhatsAppTemplate(platform::db::Connection &conexao, QWidget *parent)
    : TListaModelos(conexao, parent, {QStringLiteral("Descrição")})
{
    setObjectName(QStringLiteral("fmGridWhatsAppTemplate"));
    setWindowTitle(QStringLiteral("Modelos de WhatsApp"));
    DBGrid1->installEventFilter(this);
    Carrega();
}

std::unique_ptr<TfmGridWhatsAppTemplate>
TfmGridWhatsAppTemplate::SelectTemplate(QWidget *dono, TTipoMsgWhatsApp tipo, TModuloSistema modulo,
                                        platform::db::Connection *conexao)
{
    auto janela = std::make_unique<TfmGridWhatsAppTemplate>(ConexaoOuPrincipal(conexao), dono);
    janela->m_modulo = ModuloSistemaParaTexto(modulo);
    janela->m_tipo = int(tipo);
    janela->FSelectMode = true;
    janela->pnlBotoes->setVisible(false);
    janela->Carrega();
    janela->FBodySelected = ResolveSelecaoWhatsApp(janela->m_modelos, tipo);
    return janela;
}

int TfmGridWhatsAppTemplate::carregaLinhas()
{
    m_modelos = CarregaModelosWhatsApp(m_conexao, m_modulo, m_tipo);
    return int(m_modelos.size());
}

QStringList TfmGridWhatsAppTemplate::celulas(int linha) const
{
    return {m_modelos.at(linha).descricao};
}

void TfmGridWhatsAppTemplate::editaLinha(int linha)
{
    TfmCadWhatsAppTemplate editor(m_conexao, this);
    if (linha >= 0)
        editor.Preenche(m_modelos.at(linha));
    editor.exec();
}

void TfmGridWhatsAppTemplate::excluiLinha(int linha)
{
    ExcluiModeloWhatsApp(m_conexao, m_modelos.at(linha).id);
}

void TfmGridWhatsAppTemplate::escolheLinha(int linha)
{
    const TModeloWhatsApp &modelo = m_modelos.at(linha);
    FBodySelected = ResolveSelecaoWhatsApp({modelo}, TTipoMsgWhatsApp(modelo.tipo));
}

bool TfmGridWhatsAppTemplate::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            FSelectMode ? Seleciona() : btnAlterarClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QString EscolheModeloWhatsApp(QWidget *dono, TTipoMsgWhatsApp tipo, TModuloSistema modulo,
                              platform::db::Connection *conexao)
{
    auto janela = TfmGridWhatsAppTemplate::SelectTemplate(dono, tipo, modulo, conexao);
    if (janela->FBodySelected.isEmpty())
        janela->exec();
    return janela->FBodySelected;
}

TSelecaoEmail EscolheModeloEmail(QWidget *dono, TModuloSistema modulo, platform::db::Connection *conexao)
{
    auto janela = TfmGridEmailTemplate::SelectTemplate(dono, modulo, conexao);
    if (janela->FSubjectSelected.isEmpty() || janela->FBodySelected.isEmpty())
        janela->exec();
    return {janela->FSubjectSelected, janela->FBodySelected};
}

void InstalaModelosMensagem()
{
    RegistraFormulario(QStringLiteral("TfmGridEmailTemplate"), [](QWidget *dono) -> QWidget * {
        return new TfmGridEmailTemplate(*ConexaoPrincipal, dono);
    });
    RegistraFormulario(QStringLiteral("TfmGridWhatsAppTemplate"), [](QWidget *dono) -> QWidget * {
        return new TfmGridWhatsAppTemplate(*ConexaoPrincipal, dono);
    });
}

} // namespace tavil::shared
