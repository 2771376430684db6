// The frame shared by the SAT set-up dialogs.
#include "pos/sat/ui/form_sat_dialogo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>

#include "platform/ini/ini_file.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/station_files.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos::sat {

using platform::MessageKind;

// Supplies the common behaviour of the SAT set-up dialogs: closing, guarded device calls, control
// building and access to the SAT section of the station's ini file. Derived dialogs wrap device
// work in ChamaSat, which turns the two SAT error types into a message and a false result. Text
// saved from a memo must use bare line feeds, since each one becomes CRLF and non-empty text gains
// a final CRLF: "a", LF, "b" is written as "a", CRLF, "b", CRLF. The target file is replaced at
// commit, so a failed write leaves its previous content.
bool GravaLinhasTexto(const QString &arquivo, const QString &conteudo)
{
    QSaveFile f(arquivo);
    QString texto = conteudo;
    if (!texto.isEmpty())
        texto = texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit()) {
        shared::MostraMensagem(QStringLiteral("Não foi possível salvar o arquivo %1.").arg(arquivo),
                               MessageKind::Error);
        return false;
    }
    return true;
}

void TFormSatDialogo::lbFecharClick()
{
    btnSair->click();
}

void TFormSatDialogo::keyPressEvent(QKeyEvent *evento)
{
    // Esc goes through btnSair instead of the default dialog rejection, so it follows the same
    // path as the button, including doing nothing while the button is disabled.
    if (evento->key() == Qt::Key_Escape) {
        btnSair->click();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

void TFormSatDialogo::AbreDialogo(QDialog &dialogo)
{
    if (ExecutaDialogo)
        ExecutaDialogo(dialogo);
    else
        dialogo.exec();
}

bool TFormSatDialogo::ChamaSat(const QString &sAguarde, const std::function<void()> &chamada)
{
    QString erro;
    shared::uFuncoesKv::MostraAguarde(0, sAguarde, false, false);
    try {
        chamada();
    } catch (const EFscSATErro &e) {
        erro = e.Mensagem();
    } catch (const ESat &e) {
        erro = e.mensagem();
    } catch (...) {
        // Other exceptions are passed on to the caller, but the wait window has to be closed first
        // or it would stay open.
        shared::FechaAguarde();
        throw;
    }
    // The wait window closes before the error message opens, so the two do not overlap.
    shared::FechaAguarde();
    if (erro.isEmpty())
        return true;
    shared::MostraMensagem(erro, MessageKind::Error);
    return false;
}

QLabel *TFormSatDialogo::Rotulo(QWidget *pai, const QString &texto, int x, int y, int largura, int altura)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(x, y, largura, altura);
    // Heights above the default 22 are meant for several lines: a label of 40 or 60 wraps, one of
    // 22 stays on a single line.
    if (altura > 22)
        l->setWordWrap(true);
    return l;
}

QLineEdit *TFormSatDialogo::Campo(QWidget *pai, const char *nome, int x, int y, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(x, y, largura, 26);
    return e;
}

QLineEdit *TFormSatDialogo::CampoCodigo(QWidget *pai, const char *nome, int x, int y, int largura)
{
    QLineEdit *e = Campo(pai, nome, x, y, largura);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(32);
    return e;
}

QPushButton *TFormSatDialogo::Botao(QWidget *pai, const char *nome, const QString &texto, int x, int y,
                                    int largura)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(x, y, largura, 30);
    // Keeps Enter in a field from pressing this button through the dialog's auto-default handling.
    b->setAutoDefault(false);
    return b;
}

QString TFormSatDialogo::ArquivoEstacao()
{
    return TCFeDados::sArquivoIni.isEmpty() ? ArquivoIniEstacao() : TCFeDados::sArquivoIni;
}

QString TFormSatDialogo::LeSat(const QString &chave)
{
    return platform::IniFile(ArquivoEstacao()).ReadString(QStringLiteral("SAT"), chave);
}

bool TFormSatDialogo::GravaSat(const QString &chave, const QString &valor)
{
    platform::IniFile ini(ArquivoEstacao());
    return ini.WriteString(QStringLiteral("SAT"), chave, valor);
}

} // namespace tavil::pos::sat
