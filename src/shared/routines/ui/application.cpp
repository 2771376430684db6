#include "shared/routines/ui/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <QWidget>

#include "platform/dataset/dataset_error.h"

namespace tavil::shared {

namespace {

// "Form.Control", as the handler names where an error came from.
QString nomeOrigem(QObject *receptor)
{
    if (!receptor)
        return QString();
    const auto *widget = qobject_cast<QWidget *>(receptor);
    const QWidget *janela = widget ? widget->window() : nullptr;
    if (janela && janela != widget && !janela->objectName().isEmpty())
        return janela->objectName() + QLatin1Char('.') + receptor->objectName();
    return receptor->objectName();
}

} // namespace

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv)
{
    // Qt's own texts (standard buttons "Sim", "Não", "Cancelar", ...) in Portuguese, from the Qt
    // translations of the system (Debian's qt6-translations-l10n); without them they stay in English.
    auto *traducao = new QTranslator(this);
    if (traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(traducao);
    else
        delete traducao;
}

void TAplicacao::DefineManipuladorExcecoes(Manipulador manipulador)
{
    m_manipulador = std::move(manipulador);
}

bool TAplicacao::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const platform::dataset::Abort &) {
        return true;
    } catch (const std::exception &erro) {
        if (!m_manipulador)
            throw;
        m_manipulador(nomeOrigem(receiver), erro);
        return true;
    }
}

} // namespace tavil::shared
