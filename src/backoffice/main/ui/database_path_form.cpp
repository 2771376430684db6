/*
 * Lets the user choose which database the program works on, by picking a known entry or typing
 * server, port and path, and switches the main connection to it. The list comes from the ini file
 * each time the dialog shows; choosing an entry splits it into the three boxes, and saving joins
 * them again into one text. That text is stored in the ini file before connecting. The connection
 * is the data module's own, not a private one, so a switch that fails has to put back both the
 * stored text and the connection parameters.
 */
#include "backoffice/main/ui/database_path_form.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "backoffice/main/database_paths.h"
#include "platform/core/field_type.h"
#include "platform/core/message_hook.h"
#include "platform/db/database_location.h"
#include "platform/db/db_error.h"
#include "platform/db/engine_failure.h"
#include "shared/routines/db/connection_setup.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

TFManutencao::TFManutencao(shared::TDM &dm, QString pastaIni, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_pastaIni(std::move(pastaIni))
{
    setObjectName(QStringLiteral("FManutencao"));
    setWindowTitle(QStringLiteral("Alteração do caminho do banco de dados"));
    cbxDatabase = new QComboBox(this);
    cbxDatabase->setObjectName(QStringLiteral("cbxDatabase"));
    cbxServidor = new QComboBox(this);
    cbxServidor->setObjectName(QStringLiteral("cbxServidor"));
    // An editable combo box is needed here: QComboBox::lineEdit() returns null until
    // setEditable(true) has run, and the event filter below is installed on that line edit.
    cbxServidor->setEditable(true);
    cbxPorta = new QComboBox(this);
    cbxPorta->setObjectName(QStringLiteral("cbxPorta"));
    cbxPorta->setEditable(true);
    cbxPorta->lineEdit()->setMaxLength(6);
    // The pattern also accepts an empty port, so the box can be cleared while typing; completeness
    // is checked only on saving.
    cbxPorta->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), cbxPorta));
    edtCaminho = new QLineEdit(this);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnNovaConexao = new QPushButton(QStringLiteral("Nova Conexão"), this);
    btnNovaConexao->setObjectName(QStringLiteral("btnNovaConexao"));
    btnServidorListar = new QPushButton(QStringLiteral("Listar"), this);
    btnServidorListar->setObjectName(QStringLiteral("btnServidorListar"));
    // the servers of the network are not listed here: the button says so
    shared::DefineIndisponivel({btnServidorListar});
    StatusBar = new QLabel(QStringLiteral("F2 para selecionar a penúltima conexão"), this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::StyledPanel);

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Bancos de dados:"), cbxDatabase);
    auto *linhaServidor = new QHBoxLayout;
    linhaServidor->addWidget(cbxServidor, 1);
    linhaServidor->addWidget(btnServidorListar);
    formulario->addRow(QStringLiteral("Servidor:"), linhaServidor);
    formulario->addRow(QStringLiteral("Porta:"), cbxPorta);
    formulario->addRow(QStringLiteral("Caminho:"), edtCaminho);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnNovaConexao);
    botoes->addWidget(btnGravar);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(formulario);
    principal->addLayout(botoes);
    principal->addWidget(StatusBar);
    resize(560, 200);

    for (QWidget *w : {static_cast<QWidget *>(cbxDatabase), static_cast<QWidget *>(cbxServidor->lineEdit()),
                       static_cast<QWidget *>(cbxPorta->lineEdit()), static_cast<QWidget *>(edtCaminho)})
        w->installEventFilter(this);
    // QComboBox emits activated only for a choice made by the user. Filling the list or setting
    // its index from code leaves the three boxes alone, so code that wants them filled must call
    // cbxDatabaseChange itself.
    connect(cbxDatabase, &QComboBox::activated, this, [this] { cbxDatabaseChange(); });
    connect(btnNovaConexao, &QPushButton::clicked, this, [this] { btnNovaConexaoClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
}

QString TFManutencao::arquivoIni() const
{
    return QDir(m_pastaIni).filePath(QStringLiteral("tavil.ini"));
}

void TFManutencao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFManutencao::FormShow()
{
    // This runs on every show event, so the old entries go first; otherwise a second show would
    // list each database twice.
    cbxDatabase->clear();
    const TBancosConhecidos bancos = LeBancosConhecidos(arquivoIni());
    cbxDatabase->addItems(bancos.valores);
    // Qt treats an index of -1 as no selection.
    cbxDatabase->setCurrentIndex(bancos.ativo);
}

void TFManutencao::cbxDatabaseChange()
{
    const TCaminhoBanco c = SeparaCaminhoBanco(cbxDatabase->currentText());
    cbxServidor->setEditText(c.servidor);
    cbxPorta->setEditText(c.porta);
    edtCaminho->setText(c.caminho);
}

void TFManutencao::btnNovaConexaoClick()
{
    // Nothing is stored or disconnected here. The boxes are only prepared for typing, with 3050 as
    // the starting port, and the entry selected in the list stays as it was.
    cbxServidor->setEditText(QString());
    edtCaminho->clear();
    cbxPorta->setEditText(QStringLiteral("3050"));
    cbxServidor->setFocus();
}

TCaminhoBanco TFManutencao::campos() const
{
    TCaminhoBanco c;
    c.servidor = cbxServidor->currentText();
    c.porta = cbxPorta->currentText();
    c.caminho = edtCaminho->text();
    return c;
}

// Opens the main connection from what the ini file holds, so the new text must be written there
// before the call. On failure it fills erro, which must not be null, and leaves the connection
// closed. When the second attempt succeeds, the result is true and erro stays untouched.
bool TFManutencao::conecta(QString *erro)
{
    auto &conexao = m_dm.SQLConnPrincipal;
    const QString pasta = m_pastaIni + QLatin1Char('/');
    if (shared::ConfiguraConexaoBanco(conexao, QStringLiteral("SYSDBA"),
                                      shared::LeConfiguracaoSistema(m_pastaIni).senhaAdministradorPadrao,
                                      pasta, QStringLiteral("DATABASE"), QStringLiteral("FB"), true, false))
        return true;
    // The routine is silent: one more try gives the reason, in words (never the engine's own text).
    try {
        conexao.open();
        return true;
    } catch (const platform::db::DbError &e) {
        *erro = platform::db::engineOpenFailureText(e.message());
    } catch (const std::exception &e) {
        *erro = QString::fromLocal8Bit(e.what());
    }
    conexao.close();
    return false;
}

bool TFManutencao::btnGravarClick()
{
    const TCaminhoBanco c = campos();
    // This check comes before anything is written or closed, so an incomplete form changes neither
    // the ini file nor the connection.
    if (!CamposCaminhoCompletos(c)) {
        shared::MostraMensagem(QStringLiteral("Informe todos os campos."), MessageKind::Information);
        return false;
    }
    // a file inside the data folder is named from it, so the folder keeps opening its own database
    const QString database = platform::db::databaseTextFor(MontaCaminhoBanco(c), m_pastaIni);
    const int kTexto = int(platform::FieldType::ftString);
    auto &conexao = m_dm.SQLConnPrincipal;

    if (!conexao.isConnected()) {
        // Start-up without a working database: the choice is stored and the connection opened.
        shared::GravaParametroIni(arquivoIni(), QStringLiteral("FB"), QStringLiteral("DATABASE"), kTexto,
                                  database);
        QString erro;
        // There is no earlier connection to return to in this branch. After a failure the new text
        // stays in the ini file and the dialog stays open for another try.
        if (!conecta(&erro)) {
            shared::MostraMensagem(QStringLiteral("Não foi possível conectar ao banco de dados: \"") +
                                       database + QStringLiteral("\".\r") + erro,
                                   MessageKind::Warning);
            return false;
        }
        accept();
        return true;
    }

    // A copy, not a reference: conecta sets the same connection up again, and the rollback below
    // needs the values from before that.
    const platform::db::ConnectionParams anteriores = conexao.params();
    // Must be read before the new text is written over the same key.
    const QString databaseAnterior = shared::LeParametroIni(arquivoIni(), QStringLiteral("FB"),
                                                            QStringLiteral("DATABASE"), kTexto, QString())
                                         .toString();
    conexao.close();
    QString erro;
    bool conectou = false;
    // An exception while writing the ini file is turned into error text, so it takes the same
    // rollback path as a refused connection.
    try {
        shared::GravaParametroIni(arquivoIni(), QStringLiteral("FB"), QStringLiteral("DATABASE"), kTexto,
                                  database);
        conectou = conecta(&erro);
    } catch (const std::exception &e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    if (!conectou) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível conectar.\rA conexão anterior será restaurada.\rA "
                           "seguir será exibido o erro original retornado"),
            MessageKind::Warning);
        shared::MostraMensagem(erro, MessageKind::Warning);
        // A failed write is swallowed so that the steps after it still run and the previous
        // connection is reopened.
        try {
            shared::GravaParametroIni(arquivoIni(), QStringLiteral("FB"), QStringLiteral("DATABASE"), kTexto,
                                      databaseAnterior);
        } catch (const std::exception &) {
            // already told by the writer
        }
        conexao.close();
        // The old parameters are assigned while the connection is closed, and open() then uses
        // them directly, without reading the ini file again.
        conexao.params() = anteriores;
        try {
            conexao.open();
        } catch (const platform::db::DbError &e) {
            shared::MostraMensagem(e.message(), MessageKind::Warning);
        }
        return false;
    }
    shared::MostraMensagem(
        QStringLiteral("Nova conexão alterada com sucesso\rCertifique-se que a versão da base é "
                       "compatível com o build desse executável"),
        MessageKind::Information);
    accept();
    // Reached only when an open connection was replaced; the start-up branch returns earlier
    // without this call. The dialog is already accepted by now, and the handler gets the database
    // text from the connection's parameters, not from the boxes.
    if (AoTrocarBanco)
        AoTrocarBanco(conexao.params().database);
    return true;
}

// Goes beyond selecting: it also saves, so a single F2 can switch the database. A failed save
// shows its messages and leaves the dialog open.
void TFManutencao::SelecionaPenultimaConexao()
{
    const int total = cbxDatabase->count();
    if (total == 0)
        return;
    // With five entries this picks index 3, the last but one; with a single entry it picks index
    // 0.
    cbxDatabase->setCurrentIndex(total >= 2 ? total - 2 : 0);
    // Setting the index from code does not emit activated, so the boxes are filled here. Without
    // this, the save would use whatever they held before.
    cbxDatabaseChange();
    btnGravarClick();
}

void TFManutencao::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        SelecionaPenultimaConexao();
        return;
    }
    // The other keys keep the standard QDialog behaviour, such as Escape closing the dialog.
    QDialog::keyPressEvent(event);
}

bool TFManutencao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    // The cast is valid because only key presses get past the test above.
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return QDialog::eventFilter(objeto, evento);
    // Enter moves on: list -> server -> port -> path -> "Gravar".
    if (objeto == cbxDatabase)
        cbxServidor->setFocus();
    else if (objeto == cbxServidor->lineEdit())
        cbxPorta->setFocus();
    else if (objeto == cbxPorta->lineEdit())
        edtCaminho->setFocus();
    else if (objeto == edtCaminho)
        btnGravar->setFocus();
    else
        return QDialog::eventFilter(objeto, evento);
    // Returning true consumes the key. Passed on, Enter could reach QDialog, which answers it by
    // pressing its default button.
    return true;
}

} // namespace tavil::backoffice
