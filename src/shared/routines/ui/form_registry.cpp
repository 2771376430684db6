/*
 * Keeps the makers of forms in a map by class name, opens forms through them, and enables or
 * disables the controls that depend on them. RegistraFormulario changes the map and, when a class
 * appears or disappears, runs the callbacks left by AoMudarInstalacoes. A control carries its own
 * record in dynamic properties: the class it needs, the last rule given and its normal tooltip.
 * AplicaDisponibilidade combines these with the map, so a control follows a change once that
 * function, or AplicaDisponibilidades on a parent, is called for it.
 */
#include "shared/routines/ui/form_registry.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QAction>

#include <QApplication>
#include <QDialog>

#include "platform/ui/modal_result.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::shared {

namespace {

// A function-local static is built on the first call, so a maker may be registered from another
// file's static initialisation. The map holds no empty makers, which lets FormularioInstalado test
// the key alone.
std::map<QString, FabricaFormulario> &fabricas()
{
    static std::map<QString, FabricaFormulario> mapa;
    return mapa;
}

const char *const kPropriedadeClasse = "classeFormulario";
const char *const kPropriedadeRequisito = "formularioRequerido";
const char *const kPropriedadePermitido = "habilitadoPelaRegra";
const char *const kPropriedadeDica = "dicaDisponivel";

struct Observador
{
    // Goes null when the object is destroyed, which ends the observation without any call to
    // unregister.
    QPointer<QObject> contexto;
    std::function<void()> aviso;
};

std::vector<Observador> &observadores()
{
    static std::vector<Observador> lista;
    return lista;
}

void avisaMudanca()
{
    // a copy: an aviso may install another observer
    auto lista = observadores();
    // contexto is tested at each turn because an earlier aviso may have destroyed the object of a
    // later one; the copied QPointer still notices this.
    for (const Observador &o : lista)
        if (o.contexto && o.aviso)
            o.aviso();
    // The clean-up works on the live list, not on the copy, so observers added during the loop are
    // kept.
    auto &atuais = observadores();
    atuais.erase(
        std::remove_if(atuais.begin(), atuais.end(), [](const Observador &o) { return !o.contexto; }),
        atuais.end());
}

void defineDica(QObject *controle, const QString &dica)
{
    if (auto *acao = qobject_cast<QAction *>(controle))
        acao->setToolTip(dica);
    else if (auto *widget = qobject_cast<QWidget *>(controle))
        widget->setToolTip(dica);
}

void defineEstado(QObject *controle, bool habilitado, const QString &dica)
{
    if (auto *acao = qobject_cast<QAction *>(controle))
        acao->setEnabled(habilitado);
    else if (auto *widget = qobject_cast<QWidget *>(controle))
        widget->setEnabled(habilitado);
    defineDica(controle, dica);
}

QString dicaAtual(const QObject *controle)
{
    if (auto *acao = qobject_cast<const QAction *>(controle))
        return acao->toolTip();
    if (auto *widget = qobject_cast<const QWidget *>(controle))
        return widget->toolTip();
    return {};
}

} // namespace

FabricaFormulario RegistraFormulario(const QString &classe, FabricaFormulario fabrica)
{
    auto &mapa = fabricas();
    FabricaFormulario anterior;
    if (auto it = mapa.find(classe); it != mapa.end()) {
        anterior = std::move(it->second);
        mapa.erase(it);
    }
    // Taken before fabrica is moved from. Only presence counts: replacing one maker with another
    // compares true with true and gives no notice, while a first installation or a removal gives
    // one.
    const bool mudou = bool(anterior) != bool(fabrica);
    if (fabrica)
        mapa.emplace(classe, std::move(fabrica));
    if (mudou)
        avisaMudanca();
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
    // exec waits for the dialog and gives its result. show returns at once, so for another kind of
    // window mrCancel comes back while the form is still open.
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
            // The QPointer is null if the form was already destroyed while it ran, and deleting
            // null does nothing.
            delete referencia.data();
            referencia = nullptr;
            throw;
        }
        // A window that is not a dialog has only just been shown at this point, so it is kept
        // alive and left in the reference.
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

void DefineIndisponivel(std::initializer_list<QObject *> controles)
{
    for (QObject *c : controles)
        defineEstado(c, false, kTextoNaoDisponivel);
}

void RequerFormulario(QObject *controle, const QString &classe)
{
    if (!controle)
        return;
    // Saved on the first call only: later the control may be showing kTextoNaoDisponivel, which
    // would then be stored as its normal tooltip.
    if (!controle->property(kPropriedadeDica).isValid())
        controle->setProperty(kPropriedadeDica, dicaAtual(controle));
    controle->setProperty(kPropriedadeRequisito, classe);
    AplicaDisponibilidade(controle);
}

void DefineDicaDisponivel(QObject *controle, const QString &dica)
{
    if (!controle)
        return;
    controle->setProperty(kPropriedadeDica, dica);
    if (FormularioRequerido(controle).isEmpty() || ControleDisponivel(controle))
        defineDica(controle, dica);
}

QString FormularioRequerido(const QObject *controle)
{
    return controle ? controle->property(kPropriedadeRequisito).toString() : QString();
}

bool ControleDisponivel(const QObject *controle)
{
    const QString classe = FormularioRequerido(controle);
    return classe.isEmpty() || FormularioInstalado(classe);
}

void DefineHabilitado(QObject *controle, bool permitido)
{
    if (!controle)
        return;
    controle->setProperty(kPropriedadePermitido, permitido);
    if (FormularioRequerido(controle).isEmpty()) {
        defineEstado(controle, permitido, dicaAtual(controle));
        return;
    }
    AplicaDisponibilidade(controle);
}

void AplicaDisponibilidade(QObject *controle)
{
    if (!controle || FormularioRequerido(controle).isEmpty())
        return;
    // No stored rule counts as permitted. With the rule true and the class absent the control is
    // disabled; once the class is installed, the next call here reads the same true and enables it
    // with its own tooltip.
    const QVariant regra = controle->property(kPropriedadePermitido);
    const bool permitido = !regra.isValid() || regra.toBool();
    if (ControleDisponivel(controle))
        defineEstado(controle, permitido, controle->property(kPropriedadeDica).toString());
    else
        defineEstado(controle, false, kTextoNaoDisponivel);
}

QList<QObject *> ControlesComRequisito(QObject *raiz)
{
    QList<QObject *> lista;
    if (!raiz)
        return lista;
    if (!FormularioRequerido(raiz).isEmpty())
        lista << raiz;
    // menus keep their actions as children; a widget's own actions (added to it) too
    for (QObject *filho : raiz->findChildren<QObject *>())
        if (!FormularioRequerido(filho).isEmpty() && !lista.contains(filho))
            lista << filho;
    // Actions added to the root may belong to another parent and so escape findChildren; those
    // that are also its children are filtered by contains. The actions() lists of nested widgets
    // are not read.
    if (auto *w = qobject_cast<QWidget *>(raiz))
        for (QAction *a : w->actions())
            if (!FormularioRequerido(a).isEmpty() && !lista.contains(a))
                lista << a;
    return lista;
}

void AplicaDisponibilidades(QObject *raiz)
{
    for (QObject *c : ControlesComRequisito(raiz))
        AplicaDisponibilidade(c);
}

// aviso is not run at registration, so the caller applies the initial state itself. Registering
// twice makes it run twice per change.
void AoMudarInstalacoes(QObject *contexto, std::function<void()> aviso)
{
    if (contexto && aviso)
        observadores().push_back({contexto, std::move(aviso)});
}

} // namespace tavil::shared
