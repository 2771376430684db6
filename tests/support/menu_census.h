#pragma once

// The menu census of a program's window, for its tests: every item is either disabled with
// "Ainda não disponível nesta versão" or, triggered, opens a window (a dialog, closed again at once, or a
// window of its own, closed too) or answers with a message; an item enabled that does nothing, or disabled
// without the notice, is a fault the census lists.
//
//     test::CensoMenus censo;
//     censo.janelaAberta = [&] { return moduloAberto(); };     // what "opened" means beside new windows
//     censo.percorre(acoes);
//     EXPECT_TRUE(censo.semEfeito.isEmpty());

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"

namespace tavil::test {

// The leaf items of a menu, depth first, with the path of their menus ("Cadastros > Clientes"); the
// hidden ones left out (no one reaches them).
inline void ItensMenu(QMenu *menu, QList<QAction *> &itens)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (a->menu())
            ItensMenu(a->menu(), itens);
        else
            itens << a;
    }
}

class CensoMenus
{
public:
    // Beside the new top-level windows and dialogs: a window the item opened inside the program's own
    // window (the module area), by its name; empty when none.
    std::function<QString()> janelaInterna;
    // Called after each item (to put the program's window back as it was).
    std::function<void()> depois;
    // What the item reached outside the program (a program or a page the desktop opens), by its name;
    // empty when nothing.
    std::function<QString()> externo;
    // A state of the window the item may change without opening anything (a list's filter), as a text.
    std::function<QString()> estado;
    // Shown each window the item opened, before it is closed (to look at what it draws).
    std::function<void(QWidget *)> aoAbrir;

    // Put before the items' names in the lists (the window they belong to).
    QString prefixo;
    // The answer to every question an item asks (No: nothing is confirmed).
    int resposta = platform::AnswerNo;

    int itens = 0;
    int abertos = 0;
    int mensagens = 0;
    QStringList desabilitados; // "nome<TAB>texto"
    QStringList semAviso;      // disabled without the notice
    QStringList semEfeito;     // enabled and doing nothing
    QStringList resultados;    // "nome<TAB>what it opened"
    // Every item in the order walked, with what it did: "nome<TAB>abre: <window>", "nome<TAB>mensagem:<the
    // whole text>", "nome<TAB>muda a janela", "nome<TAB>desabilitado: <tooltip>", "nome<TAB>desabilitado pelo
    // estado: <tooltip>" or "nome<TAB>sem efeito" (the program's census golden list).
    QStringList linhas;

    // Records what an item walked by the caller did (`aberto` as `executa` answers; empty: nothing).
    void anota(const QString &nome, const QString &texto, const QString &aberto)
    {
        registra(nome, texto, aberto);
    }
    void anotaDesabilitado(const QString &nome, const QString &texto, const QString &dica)
    {
        if (dica == shared::kTextoNaoDisponivel) {
            desabilitados << nome + QLatin1Char('\t') + texto;
            linhas << semPastas(nome + QStringLiteral("\tdesabilitado: ") + umaLinha(dica));
        } else {
            semAviso << nome + QLatin1Char('\t') + texto + QLatin1Char('\t') + dica;
            linhas << semPastas(nome + QStringLiteral("\tdesabilitado pelo estado: ") + umaLinha(dica));
        }
    }

    void percorre(const QList<QAction *> &lista, const std::function<void(QAction *)> &aciona = {})
    {
        // an item may rebuild the menu it is in: the ones gone are not counted
        QList<QPointer<QAction>> acoes;
        for (QAction *a : lista)
            acoes << a;
        for (const QPointer<QAction> &a : acoes) {
            if (!a)
                continue;
            const QString nome = prefixo + (a->objectName().isEmpty() ? a->text() : a->objectName());
            const QString texto = QString(a->text()).remove(QLatin1Char('&'));
            ++itens;
            if (!a->isEnabled()) {
                anotaDesabilitado(nome, texto, a->toolTip());
                continue;
            }
            passo(nome);
            const bool marcado = a->isCheckable() ? a->isChecked() : false;
            QString aberto = executa([&] {
                if (aciona)
                    aciona(a);
                else
                    a->trigger();
            });
            if (!a && aberto.isEmpty())
                continue;
            if (aberto.isEmpty() && a && a->isCheckable() && a->isChecked() != marcado)
                aberto = QStringLiteral("alterna:") +
                         (a->isChecked() ? QStringLiteral("sim") : QStringLiteral("não"));
            registra(nome, texto, aberto);
        }
    }

    // The picture buttons (enabled, toolTip, OnClick and Click() as the platform's picture button has them).
    template <typename Botao> void percorreBotoes(const QList<Botao *> &botoes)
    {
        for (Botao *b : botoes) {
            const QString nome = prefixo + b->objectName();
            ++itens;
            if (!b->isEnabled()) {
                anotaDesabilitado(nome, b->toolTip(), b->toolTip());
                continue;
            }
            if (!b->OnClick) {
                registra(nome, b->toolTip(), QString());
                continue;
            }
            passo(nome);
            // a click may close the window that holds the button: its hint is read first
            const QString dica = b->toolTip();
            QPointer<Botao> vivo(b);
            const QString aberto = executa([vivo] {
                if (vivo)
                    vivo->Click();
            });
            registra(nome, dica, aberto);
        }
    }

    // Runs `acao` (a click), closing at once every dialog it opens; answers what opened.
    QString executa(const std::function<void()> &acao)
    {

        auto hook = RecordingMessageHook::install();
        hook->defaultAnswer = resposta;
        QSet<QWidget *> antes;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                antes.insert(w);
        const QString internaAntes = janelaInterna ? janelaInterna() : QString();
        const QString externoAntes = externo ? externo() : QString();
        const QString estadoAntes = estado ? estado() : QString();
        QStringList abertas;
        QTimer vigia;
        vigia.setInterval(5);
        // a window open before the click (the modal window under census) is not what the click opened
        QObject::connect(&vigia, &QTimer::timeout, [this, &abertas, &antes] {
            QWidget *w = QApplication::activePopupWidget();
            if (!w)
                w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || antes.contains(w))
                return;
            abertas << nomeJanela(w);
            if (aoAbrir)
                aoAbrir(w);
            if (auto *d = qobject_cast<QDialog *>(w))
                d->QDialog::done(QDialog::Rejected);
            else
                w->close();
        });
        vigia.start();
        QString erro;
        try {
            // the program's application object shows what escapes a click as an error message
            acao();
            QCoreApplication::processEvents();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        vigia.stop();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.contains(w)) {
                abertas << nomeJanela(w);
                if (aoAbrir)
                    aoAbrir(w);
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->QDialog::done(QDialog::Rejected);
                w->close();
                if (w->parent() == nullptr || w->testAttribute(Qt::WA_DeleteOnClose))
                    w->deleteLater();
            }
        const QString internaDepois = janelaInterna ? janelaInterna() : QString();
        if (!internaDepois.isEmpty() && internaDepois != internaAntes)
            abertas << internaDepois;
        else if (internaDepois.isEmpty() && !internaAntes.isEmpty())
            abertas << QStringLiteral("fechou:") + internaAntes;
        const QString externoDepois = externo ? externo() : QString();
        if (externoDepois != externoAntes)
            abertas << QStringLiteral("externo:") + externoDepois;
        const QString estadoDepois = estado ? estado() : QString();
        if (abertas.isEmpty() && estadoDepois != estadoAntes)
            abertas << QStringLiteral("estado:") + estadoDepois;
        QString resultado = abertas.join(QLatin1Char(','));
        if (abertas.isEmpty() && !erro.isEmpty())
            resultado = QStringLiteral("mensagem de erro:") + erro;
        else if (abertas.isEmpty() && !hook->texts().isEmpty())
            resultado = QStringLiteral("mensagem:") + umaLinha(hook->texts().first());
        hook.reset();
        if (depois)
            depois();
        QCoreApplication::processEvents();
        return resultado;
    }

    QString totais() const
    {
        return QStringLiteral("itens %1, abertos %2, com mensagem %3, desabilitados %4")
            .arg(itens)
            .arg(abertos)
            .arg(mensagens)
            .arg(desabilitados.size());
    }

private:
    static void passo(const QString &nome)
    {
        if (qEnvironmentVariableIsSet("TAVIL_CENSO_PASSOS"))
            std::fprintf(stderr, "censo: %s\n", nome.toUtf8().constData());
    }

    // A text on one line of the list: its line breaks written as "\\r".
    static QString umaLinha(QString texto)
    {
        return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\\r"))
            .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
            .replace(QLatin1Char('\n'), QStringLiteral("\\r"));
    }

    // A folder of the run's own under the temporary folder (the test's program folder, the user's temporary
    // folder) written as "<tmp>", and the build folder as "<build>", so that the list reads the same on every
    // machine.
    static QString semPastas(QString linha)
    {
        static const QRegularExpression pasta(
            QStringLiteral("%1/[^/\\s\"]+").arg(QRegularExpression::escape(QDir::tempPath())));
        // the folder of the test programs (the program's own folder when none is set), as "<build>", first:
        // the build folder may itself lie under the temporary folder
        linha.replace(QCoreApplication::applicationDirPath() + QLatin1Char('/'), QStringLiteral("<build>/"));
        return linha.replace(pasta, QStringLiteral("<tmp>"));
    }

    static QString nomeJanela(QWidget *w)
    {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    }

    void registra(const QString &nome, const QString &texto, const QString &aberto)
    {
        if (aberto.isEmpty()) {
            semEfeito << nome + QLatin1Char('\t') + texto;
            linhas << semPastas(nome + QStringLiteral("\tsem efeito"));
            return;
        }
        if (aberto.startsWith(QLatin1String("mensagem:")))
            ++mensagens;
        else
            ++abertos;
        resultados << nome + QLatin1Char('\t') + aberto;
        // a changed state (a list's filter, a page shown) is listed as such, not by the widgets it shows
        const QString feito = aberto.startsWith(QLatin1String("mensagem")) ? aberto
                              : aberto.startsWith(QLatin1String("estado:")) ? QStringLiteral("muda a janela")
                                                                            : QStringLiteral("abre: ") + aberto;
        linhas << semPastas(nome + QLatin1Char('\t') + feito);
    }
};

// A program's census golden list (every item with what it did, one line each): compared with `arquivo`; with
// the environment variable TAVIL_ATUALIZA_CENSO set the file is written instead. A list may keep a section of
// its own in the file, headed by the line "== <secao> ==" and ending at the next such header: `secao` empty
// is what comes before the first header.
inline QStringList ComparaListaCenso(const QString &arquivo, const QStringList &lista,
                                     const QString &secao = {})
{
    static const QRegularExpression cabecalho(QStringLiteral("^== (.+) ==$"));
    QFile f(arquivo);
    QList<std::pair<QString, QStringList>> secoes{{QString(), {}}};
    if (f.open(QIODevice::ReadOnly)) {
        for (const QString &linha :
             QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = cabecalho.match(linha);
            if (m.hasMatch())
                secoes.append({m.captured(1), {}});
            else
                secoes.last().second << linha;
        }
        f.close();
    }
    const auto daSecao = [&secoes, &secao]() -> QStringList * {
        for (auto &s : secoes)
            if (s.first == secao)
                return &s.second;
        return nullptr;
    };
    if (qEnvironmentVariableIsSet("TAVIL_ATUALIZA_CENSO")) {
        if (QStringList *s = daSecao())
            *s = lista;
        else
            secoes.append({secao, lista});
        QStringList texto;
        for (const auto &s : secoes) {
            if (!s.first.isEmpty())
                texto << QStringLiteral("== %1 ==").arg(s.first);
            texto << s.second;
        }
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write((texto.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return lista;
    }
    const QStringList *s = daSecao();
    return s ? *s : QStringList();
}

// The section `secao` of a golden list (the lines of a test of its own), as ComparaListaCenso.
inline QStringList ComparaSecaoCenso(const QString &arquivo, const QString &secao, const QStringList &lista)
{
    return ComparaListaCenso(arquivo, lista, secao);
}

} // namespace tavil::test
