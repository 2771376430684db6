/*
 * Identifies the cashier and the register before work starts. FormShow() loads the two lists once,
 * before the first display, and choosing a register also selects its responsible employee.
 * ButtonOkClick() then checks the password, settles a change of register, stores the chosen
 * register in the station file and, last, fills in the public results and accepts. The ways of
 * leaving without a login meet in ButtonCancelarClick(), which calls encerraPrograma.
 */
#include "pos/shift/ui/cashier_login_form.h"

#include <cstdlib>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "pos/shift/ui/supervisor_form.h"
#include "pos/station/pdv.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/security/user_passwords.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::pos {

namespace {

// Positions are absolute, with no layout to size the label, so adjustSize() fits it to its text.
// The parent widget owns it.
QLabel *rotulo(QWidget *pai, const QString &texto, int x, int y)
{
    auto *l = new QLabel(texto, pai);
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace

// The window flags give a title bar without a close button. Both the connection and the callbacks
// set here are used after construction, so the connection must outlive the dialog.
TFormSenhaEntrada::TFormSenhaEntrada(platform::db::Connection &conexao, const QString &arquivoIni,
                                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_conexao(conexao),
      m_arquivoIni(arquivoIni)
{
    setObjectName(QStringLiteral("FormSenhaEntrada"));
    setWindowTitle(QStringLiteral("Identificação do Caixa"));
    setFixedSize(428, 210);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);

    ImageFigura = new QLabel(this);
    ImageFigura->setObjectName(QStringLiteral("ImageFigura"));
    ImageFigura->setGeometry(12, 20, 120, 120);
    ImageFigura->setAlignment(Qt::AlignCenter);
    {
        // The image form is needed only while the logo is fetched, and the block destroys it right
        // after. The label keeps its own scaled pixmap; a null image leaves it blank.
        shared::TFormImagens imagens;
        const QPixmap logo = imagens.Imagem(QStringLiteral("ImageLogoTavilCfe"));
        if (!logo.isNull())
            ImageFigura->setPixmap(logo.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    rotulo(this, QStringLiteral("Caixa:"), 144, 12);
    dblCaixa = new QComboBox(this);
    dblCaixa->setObjectName(QStringLiteral("dblCaixa"));
    dblCaixa->setGeometry(144, 30, 90, 26);
    QFont negrito = dblCaixa->font();
    negrito.setBold(true);
    dblCaixa->setFont(negrito);
    rotulo(this, QStringLiteral("Responsável pelo Caixa:"), 144, 62);
    dblFuncionario = new QComboBox(this);
    dblFuncionario->setObjectName(QStringLiteral("dblFuncionario"));
    dblFuncionario->setGeometry(144, 80, 270, 26);
    rotulo(this, QStringLiteral("Senha:"), 144, 112);
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    shared::MascaraSenha(EditSenha);
    EditSenha->setGeometry(144, 130, 270, 26);
    ButtonOk = new QPushButton(QStringLiteral("Entrar"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(204, 170, 100, 30);
    // A push button in a QDialog is auto-default and could be clicked by Enter. That key is
    // handled in eventFilter() instead.
    ButtonOk->setAutoDefault(false);
    ButtonCancelar = new QPushButton(QStringLiteral("Sair"), this);
    ButtonCancelar->setObjectName(QStringLiteral("ButtonCancelar"));
    ButtonCancelar->setGeometry(314, 170, 100, 30);
    ButtonCancelar->setAutoDefault(false);

    setTabOrder(dblCaixa, dblFuncionario);
    setTabOrder(dblFuncionario, EditSenha);
    setTabOrder(EditSenha, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancelar);
    for (QWidget *w : {static_cast<QWidget *>(dblCaixa), static_cast<QWidget *>(dblFuncionario),
                       static_cast<QWidget *>(EditSenha)})
        w->installEventFilter(this);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormSenhaEntrada::ButtonOkClick);
    connect(ButtonCancelar, &QPushButton::clicked, this, &TFormSenhaEntrada::ButtonCancelarClick);

    // Both callbacks get their defaults here and can be replaced by the owner once the dialog is
    // constructed.
    encerraPrograma = [](int codigo) { std::exit(codigo); };
    // The answer comes from senhaValida(), not from the dialog result that exec() returns.
    solicitaSupervisor = [this] {
        TFormSenhaSupervisor supervisor(m_conexao, this);
        supervisor.exec();
        return supervisor.senhaValida();
    };
}

void TFormSenhaEntrada::showEvent(QShowEvent *evento)
{
    // Showing the dialog again keeps the lists and the selection, since FormShow() has already
    // run.
    if (!m_preparado)
        FormShow();
    QDialog::showEvent(evento);
}

void TFormSenhaEntrada::FormShow()
{
    m_preparado = true;
    shared::CopiaGlifos(
        {{ButtonOk, QStringLiteral("BitBtnOK")}, {ButtonCancelar, QStringLiteral("BitBtnCancelar")}});
    UsuarioAutorizado = false;
    // Each list is kept in memory as well as in its combo box, whose item data holds the id. Later
    // lookups go by that id and not by the text shown.
    m_funcionarios = FuncionariosCaixa(m_conexao);
    dblFuncionario->clear();
    for (const TFuncionarioCaixa &f : m_funcionarios)
        dblFuncionario->addItem(f.nome, f.idFuncionario);
    // No employee may open a register yet (a new installation): the supervisor, who logs in without one,
    // is the one listed.
    if (m_funcionarios.isEmpty())
        dblFuncionario->addItem(shared::kUsuarioSupervisor, 0);
    m_caixas = CaixasLogin(m_conexao);
    dblCaixa->clear();
    for (const TCaixaLogin &c : m_caixas)
        dblCaixa->addItem(NumeroCaixa(c.idPdv), c.idPdv);
    dblCaixa->setCurrentIndex(m_caixas.isEmpty() ? -1 : 0);
    // The remembered register is used only if it is still in the list, as it may no longer be
    // among those loaded above.
    const int lembrado = CaixaLembrado(m_arquivoIni);
    if (dblCaixa->findData(lembrado) >= 0)
        selecionaCaixa(lembrado);
    else
        selecionaCaixa(1); // not listed either: the first register stays
    // Must follow the choice of register, because it looks up the responsible employee of the one
    // now selected.
    selecionaResponsavel();
    EditSenha->setFocus();
}

void TFormSenhaEntrada::selecionaCaixa(int idPdv)
{
    const int indice = dblCaixa->findData(idPdv);
    if (indice >= 0)
        dblCaixa->setCurrentIndex(indice);
}

// If the responsible employee is not in the employee list, PosicionaFuncionario() returns false
// and the current selection stays.
void TFormSenhaEntrada::selecionaResponsavel()
{
    const int caixa = caixaSelecionado();
    for (const TCaixaLogin &c : m_caixas)
        if (c.idPdv == caixa) {
            PosicionaFuncionario(c.idFuncionario);
            return;
        }
}

// With an empty list the result is 1, the same as the initial value of iCaixa.
int TFormSenhaEntrada::caixaSelecionado() const
{
    return dblCaixa->currentIndex() >= 0 ? dblCaixa->currentData().toInt() : 1;
}

// No selection gives 0, which is also the id of the supervisor's entry. ButtonOkClick() tells the
// two apart by currentIndex() when it sets the name.
int TFormSenhaEntrada::funcionarioSelecionado() const
{
    return dblFuncionario->currentIndex() >= 0 ? dblFuncionario->currentData().toInt() : 0;
}

bool TFormSenhaEntrada::PosicionaFuncionario(int idFuncionario)
{
    const int indice = dblFuncionario->findData(idFuncionario);
    if (indice < 0)
        return false;
    dblFuncionario->setCurrentIndex(indice);
    return true;
}

void TFormSenhaEntrada::DefineSenha(const QString &senha)
{
    EditSenha->setText(senha);
}

void TFormSenhaEntrada::dblCaixaExit()
{
    // Runs each time the register list is left, so an employee picked earlier gives way to the
    // register's responsible one.
    selecionaResponsavel();
}

void TFormSenhaEntrada::ButtonOkClick()
{
    // Allows a call on a dialog that was never shown, whose lists would otherwise be empty.
    if (!m_preparado)
        FormShow();
    const int id = funcionarioSelecionado();
    switch (ConfereSenhaCaixa(m_conexao, id, EditSenha->text())) {
    case TResultadoSenhaCaixa::SupervisorSemSenha:
        shared::MostraMensagem(
            QStringLiteral("Não foi definida uma senha para o Supervisor. Acesse o Tavil Store e defina a "
                           "senha do Supervisor para utilizá-lo neste módulo."),
            platform::MessageKind::Information);
        return;
    case TResultadoSenhaCaixa::Recusada:
        shared::MostraMensagem(QStringLiteral("Senha incorreta."), platform::MessageKind::Warning);
        EditSenha->setFocus();
        EditSenha->clear();
        return;
    case TResultadoSenhaCaixa::Aceita:
        break;
    }
    // Set as soon as the password is accepted. The two steps below can still keep the dialog open,
    // so it is accept() that marks a complete login.
    UsuarioAutorizado = true;
    if (!VerificaTrocaCaixa(id == 0))
        return;
    const int caixa = caixaSelecionado();
    try {
        // Written before the results are set, so a failed write leaves iCaixa, NomeFuncionario and
        // IdFuncionario as they were.
        GravaCaixaLembrado(m_arquivoIni, caixa);
    } catch (const shared::IniWriteError &) {
        return; // already told; "Entrar" repeats it
    }
    iCaixa = caixa;
    // The name is empty only when nothing is selected; the supervisor's entry, also id 0, gives
    // its listed text.
    NomeFuncionario =
        id == 0 && dblFuncionario->currentIndex() < 0 ? QString() : dblFuncionario->currentText();
    IdFuncionario = id;
    EditSenha->clear();
    accept();
}

bool TFormSenhaEntrada::VerificaTrocaCaixa(bool loginSupervisor)
{
    // Stays 0 when the selected register is not among those loaded.
    int responsavel = 0;
    for (const TCaixaLogin &c : m_caixas)
        if (c.idPdv == caixaSelecionado())
            responsavel = c.idFuncionario;
    if (!TrocaCaixaExigeSupervisor(m_conexao, responsavel, funcionarioSelecionado(), loginSupervisor))
        return true;
    // An empty callback counts as a refusal, just like a supervisor password that was not
    // accepted.
    if (solicitaSupervisor && solicitaSupervisor())
        return true;
    shared::MostraMensagem(
        QStringLiteral("Não é possível trocar de caixa sem a autorização do usuário supervisor"),
        platform::MessageKind::Information);
    return false;
}

void TFormSenhaEntrada::ButtonCancelarClick()
{
    // The base version is named explicitly: the override of reject() calls this method, so a plain
    // reject() would recurse without end. The dialog is already rejected if a replaced
    // encerraPrograma returns.
    QDialog::reject();
    encerraPrograma(0);
}

// QDialog calls reject() itself, for example when a visible dialog is closed by the window system,
// so those exits end the program too.
void TFormSenhaEntrada::reject()
{
    ButtonCancelarClick();
}

void TFormSenhaEntrada::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        ButtonCancelarClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TFormSenhaEntrada::eventFilter(QObject *objeto, QEvent *evento)
{
    // The event is not consumed, so the combo box still does its own focus handling.
    if (objeto == dblCaixa && evento->type() == QEvent::FocusOut)
        dblCaixaExit();
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter logs in only from the password field. From the lists it moves on, and it is
            // consumed so that the combo box does not also react.
            if (objeto == EditSenha) {
                ButtonOkClick();
            } else {
                if (objeto == dblCaixa)
                    dblCaixaExit(); // also when the window system sends no focus change
                focusNextChild();
            }
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::pos
