#include "shared/routines/ui/form_registry.h"

#include <map>

#include <QApplication>
#include <QDialog>

#include "platform/ui/modal_result.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::shared {

namespace {

std::map<QString, FabricaFormulario> &fabricas()
{
    static std::map<QString, FabricaFormulario> mapa;
    return mapa;
}

const char *const kPropriedadeClasse = "classeFormulario";

} // namespace

FabricaFormulario RegistraFormulario(const QString &classe, FabricaFormulario fabrica)
{
    auto &mapa = fabricas();
    FabricaFormulario anterior;
    if (auto it = mapa.find(classe); it != mapa.end()) {
        anterior = std::move(it->second);
        mapa.erase(it);
    }
    if (fabrica)
        mapa.emplace(classe, std::move(fabrica));
    return anterior;
}

bool FormularioInstalado(const QString &classe)
{
    return fabricas().count(classe) != 0;
}

QStringList FormulariosInstalados()
{
    QStringList lista;
    for (const auto &par : fabricas())
        lista << par.first;
    return lista;
}

QWidget *CriaFormulario(const QString &classe, QWidget *dono)
{
    const auto it = fabricas().find(classe);
    if (it == fabricas().end())
        return nullptr;
    QWidget *form = it->second(dono);
    if (form)
        form->setProperty(kPropriedadeClasse, classe);
    return form;
}

QWidget *FormularioExistente(const QString &classe)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->property(kPropriedadeClasse).toString() == classe)
            return w;
    return nullptr;
}

int AbreFormularioRegistrado(const QString &classe, TModoAbertura modo, QWidget *dono,
                             QPointer<QWidget> &referencia, int tag)
{
    if (!FormularioInstalado(classe))
        return -1;
    const auto executa = [](QWidget *form) {
        if (auto *dialogo = qobject_cast<QDialog *>(form))
            return dialogo->exec();
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        return int(platform::ui::mrCancel);
    };
    switch (modo) {
    case TModoAbertura::Modal: {
        QWidget *form = CriaFormulario(classe, dono);
        if (!form)
            return -1;
        form->setProperty("Tag", tag);
        referencia = form;
        const bool dialogo = qobject_cast<QDialog *>(form) != nullptr;
        int resultado = platform::ui::mrCancel;
        try {
            resultado = executa(form);
        } catch (...) {
            delete referencia.data();
            referencia = nullptr;
            throw;
        }
        if (dialogo) {
            delete referencia.data();
            referencia = nullptr;
        }
        return resultado;
    }
    case TModoAbertura::ModalRetido: {
        delete referencia.data();
        referencia = nullptr;
        QWidget *form = CriaFormulario(classe, nullptr);
        if (!form)
            return -1;
        form->setProperty("Tag", tag);
        referencia = form;
        return executa(form);
    }
    case TModoAbertura::PorAbreFormulario:
        return AbreFormulario([&] { return CriaFormulario(classe, nullptr); }, referencia, dono, true,
                              Qt::WindowNoState, tag);
    case TModoAbertura::Criado: {
        QWidget *form = CriaFormulario(classe, nullptr);
        if (!form)
            return -1;
        form->setProperty("Tag", tag);
        referencia = form;
        if (!form->isVisible())
            form->show();
        return platform::ui::mrCancel;
    }
    }
    return -1;
}

int AbreFormularioRegistrado(const QString &classe, TModoAbertura modo, QWidget *dono, int tag)
{
    QPointer<QWidget> referencia;
    return AbreFormularioRegistrado(classe, modo, dono, referencia, tag);
}

} // namespace tavil::shared
