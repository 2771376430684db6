#include "backoffice/main/ui/login_forms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/main/program_state.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/security/user_passwords.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/user_account_hooks.h"

namespace tavil::backoffice {

namespace {

QLabel *rotulo(const QString &texto, QWidget *pai)
{
    return new QLabel(texto, pai);
}

QPushButton *botao(const char *nome, const QString &legenda, const QString &glifo, QWidget *pai)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setIcon(shared::GlifoRepositorio(glifo));
    return b;
}

QHBoxLayout *linhaBotoes(QPushButton *ok, QPushButton *cancelar)
{
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(ok);
    linha->addWidget(cancelar);
    return linha;
}

void mensagemInformacao(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

} // namespace

void EditSenhaMaiusculas(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString maiusculas = texto.toUpper();
        if (maiusculas == texto)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(maiusculas);
        edit->setCursorPosition(cursor);
    });
}

// ---- TFormSenhaAlteracao ----

TFormSenhaAlteracao::TFormSenhaAlteracao(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormSenhaAlteracao"));
    setWindowTitle(QStringLiteral("Senha"));
    EditSenhaAtual = new QLineEdit(this);
    EditSenhaAtual->setObjectName(QStringLiteral("EditSenhaAtual"));
    EditSenhaNova = new QLineEdit(this);
    EditSenhaNova->setObjectName(QStringLiteral("EditSenhaNova"));
    EditSenhaRedigite = new QLineEdit(this);
    EditSenhaRedigite->setObjectName(QStringLiteral("EditSenhaRedigite"));
    for (QLineEdit *e : {EditSenhaAtual, EditSenhaNova, EditSenhaRedigite}) {
        EditSenhaMaiusculas(e);
        e->setMaxLength(30);
    }
    LabelSenhaNova = rotulo(QStringLiteral("Nova Senha:"), this);
    LabelSenhaRedigite = rotulo(QStringLiteral("Redigite a Nova Senha:"), this);
    BitBtnOK = botao("BitBtnOK", QStringLiteral("OK"), QStringLiteral("BitBtnOK"), this);
    BitBtnCancelar =
        botao("BitBtnCancelar", QStringLiteral("Cancelar"), QStringLiteral("BitBtnCancelar"), this);

    auto *campos = new QFormLayout;
    campos->addRow(rotulo(QStringLiteral("Senha Atual:"), this), EditSenhaAtual);
    campos->addRow(LabelSenhaNova, EditSenhaNova);
    campos->addRow(LabelSenhaRedigite, EditSenhaRedigite);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(linhaBotoes(BitBtnOK, BitBtnCancelar));
    setFixedWidth(340);

    connect(EditSenhaAtual, &QLineEdit::returnPressed, this, &TFormSenhaAlteracao::EditSenhaAtualEnter);
    connect(EditSenhaNova, &QLineEdit::returnPressed, this, [this] {
        if (!EditSenhaNova->text().trimmed().isEmpty())
            EditSenhaRedigite->setFocus();
    });
    connect(EditSenhaRedigite, &QLineEdit::returnPressed, this, [this] {
        if (!EditSenhaRedigite->text().trimmed().isEmpty())
            BitBtnOK->setFocus();
    });
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormSenhaAlteracao::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget *w : std::initializer_list<QWidget *>{LabelSenhaNova, LabelSenhaRedigite, EditSenhaNova,
                                                       EditSenhaRedigite, BitBtnOK})
        w->setEnabled(false);
}

void TFormSenhaAlteracao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormSenhaAlteracao::keyPressEvent(QKeyEvent *event)
{
    // The buttons are no dialog defaults (Enter in an edit only moves on), so Enter on one presses it here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b && b->isEnabled()) {
            b->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TFormSenhaAlteracao::FormShow()
{
    if (ssenha_atual.trimmed().isEmpty())
        iniciaSenhaNova();
    else
        EditSenhaAtual->setFocus();
}

void TFormSenhaAlteracao::iniciaSenhaNova()
{
    for (QWidget *w : std::initializer_list<QWidget *>{LabelSenhaNova, LabelSenhaRedigite, EditSenhaNova,
                                                       EditSenhaRedigite, BitBtnOK})
        w->setEnabled(true);
    EditSenhaAtual->setEnabled(false);
    EditSenhaNova->setFocus();
}

void TFormSenhaAlteracao::EditSenhaAtualEnter()
{
    const QString digitada = EditSenhaAtual->text();
    if (digitada.trimmed().isEmpty() || !shared::SenhaConfere(susuario_nome, digitada, ssenha_atual)) {
        mensagemInformacao(QStringLiteral("Senha inválida."));
        EditSenhaAtual->selectAll();
        return;
    }
    iniciaSenhaNova();
}

void TFormSenhaAlteracao::BitBtnOKClick()
{
    if (!BitBtnOK->isEnabled())
        return;
    if (EditSenhaNova->text() != EditSenhaRedigite->text()) {
        mensagemInformacao(
            QStringLiteral("As senhas que você digitou não são iguais. \rRedigite a nova senha nas "
                           "duas caixas."));
        EditSenhaNova->setFocus();
        return;
    }
    try {
        shared::GravaSenhaUsuario(m_conexao, iid_funcionario, susuario_nome, EditSenhaNova->text());
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
        return;
    }
    accept();
}

// ---- TFormSenha ----

TFormSenha::TFormSenha(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormSenha"));
    setWindowTitle(QStringLiteral("Usuário"));
    dblUsuario = new QComboBox(this);
    dblUsuario->setObjectName(QStringLiteral("dblUsuario"));
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenhaMaiusculas(EditSenha);
    EditSenha->setMaxLength(30);
    BitBtnOK = botao("BitBtnOK", QStringLiteral("OK"), QStringLiteral("BitBtnOK"), this);
    BitBtnCancelar =
        botao("BitBtnCancelar", QStringLiteral("Cancelar"), QStringLiteral("BitBtnCancelar"), this);

    auto *campos = new QFormLayout;
    campos->addRow(rotulo(QStringLiteral("Usuário:"), this), dblUsuario);
    campos->addRow(rotulo(QStringLiteral("Senha:"), this), EditSenha);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(linhaBotoes(BitBtnOK, BitBtnCancelar));
    setFixedWidth(320);

    connect(EditSenha, &QLineEdit::returnPressed, this, &TFormSenha::BitBtnOKClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormSenha::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &TFormSenha::BitBtnCancelarClick);
    ExecutaAlteracaoSenha = [](TFormSenhaAlteracao &form) { return form.exec(); };
    sSenha = shared::kSenhaNenhuma;
}

void TFormSenha::CarregaUsuarios()
{
    const QVariant escolhido = dblUsuario->currentData();
    dblUsuario->clear();
    for (const shared::UsuarioLogin &u : shared::UsuariosLogin(m_conexao, bsupervisor_filtrar))
        dblUsuario->addItem(u.nome, u.idFuncionario);
    const int indice = escolhido.isValid() ? dblUsuario->findData(escolhido) : -1;
    dblUsuario->setCurrentIndex(indice >= 0 ? indice : 0);
}

bool TFormSenha::SelecionaUsuario(int idFuncionario)
{
    const int indice = dblUsuario->findData(idFuncionario);
    if (indice < 0)
        return false;
    dblUsuario->setCurrentIndex(indice);
    return true;
}

int TFormSenha::ShowModal()
{
    if (!sTituloForm.isEmpty())
        setWindowTitle(sTituloForm);
    CarregaUsuarios();
    sSenha = shared::kSenhaNenhuma;
    EditSenha->setFocus();
    return exec();
}

void TFormSenha::SelecionaSenha()
{
    EditSenha->setFocus();
    EditSenha->selectAll();
}

void TFormSenha::BitBtnOKClick()
{
    if (dblUsuario->currentIndex() < 0)
        return;
    const int id = dblUsuario->currentData().toInt();
    const QString nome = dblUsuario->currentText();

    // The supervisor without a password sets one first; the new password is then checked as typed.
    if (id == 0 && !shared::SupervisorTemSenha(m_conexao)) {
        TFormSenhaAlteracao alteracao(m_conexao, this);
        alteracao.iid_funcionario = 0;
        alteracao.susuario_nome = shared::kUsuarioSupervisor;
        if (ExecutaAlteracaoSenha(alteracao) != QDialog::Accepted)
            return;
        EditSenha->setText(alteracao.EditSenhaNova->text());
    }

    bool aceita = false;
    try {
        aceita = shared::ConfereSenhaUsuario(m_conexao, id, EditSenha->text());
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
        return;
    }
    if (!aceita) {
        mensagemInformacao(QStringLiteral("Senha inválida."));
        if (id != 0)
            shared::RegistraTentativaLogin(m_conexao, id, false);
        SelecionaSenha();
        return;
    }
    sSenha = EditSenha->text();
    sUsuario = nome;
    shared::CodigoFuncionarioConfirmado = static_cast<qint16>(id);
    if (!bnao_trocar_usuario_logado)
        iFuncionarioLogado = static_cast<qint16>(id);
    shared::RegistraTentativaLogin(m_conexao, id, true);
    accept();
}

void TFormSenha::BitBtnCancelarClick()
{
    sSenha = shared::kSenhaNenhuma;
    reject();
}

bool AlteraSenhaFuncionario(platform::db::Connection &conexao, int idFuncionario, const QString &nome,
                            const std::function<int(TFormSenhaAlteracao &)> &executa)
{
    TFormSenhaAlteracao form(conexao);
    form.iid_funcionario = idFuncionario;
    form.susuario_nome = idFuncionario == 0 ? shared::kUsuarioSupervisor : nome.trimmed().toUpper();
    try {
        form.ssenha_atual = shared::SenhaArmazenada(conexao, idFuncionario);
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(form.objectName(), erro);
        return false;
    }
    return executa(form) == QDialog::Accepted;
}

void InstalaFormSenha(platform::db::Connection &conexao)
{
    shared::DefineFabricaFormSenha([&conexao]() -> std::unique_ptr<shared::TFormSenhaBase> {
        return std::make_unique<TFormSenha>(conexao);
    });
    shared::DefineAlteracaoSenhaUsuario([&conexao](int idFuncionario, const QString &nome) {
        return AlteraSenhaFuncionario(conexao, idFuncionario, nome,
                                      [](TFormSenhaAlteracao &form) { return form.exec(); });
    });
}

} // namespace tavil::backoffice
