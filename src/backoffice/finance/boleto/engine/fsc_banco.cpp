/*
 * Keeps a process-wide table of layout factories and switches a bank object between the layouts
 * they make. Registration must come before the collection type is selected, since an existing
 * layout is not replaced afterwards.
 */
#include "backoffice/finance/boleto/engine/fsc_banco.h"

#include <array>
#include <mutex>

#include "backoffice/finance/boleto/engine/boleto_erro.h"

namespace tavil::backoffice::boleto {

namespace {

// A type numbered 57 or above has no slot: its registration is ignored and it gets the base class.
constexpr std::size_t TiposCobranca = 57;

struct Fabricas
{
    std::mutex trava;
    std::array<TFabricaLayoutBanco, TiposCobranca> porTipo{};
};

Fabricas &fabricas()
{
    static Fabricas f;
    return f;
}

std::unique_ptr<TFscBancoClass> criaLayout(TFscTipoCobranca tipo, TFscBanco *dono)
{
    TFabricaLayoutBanco fabrica = nullptr;
    const auto indice = std::size_t(tipo);
    if (indice < TiposCobranca) {
        // The lock ends before the factory runs, so a factory may itself register layouts without
        // deadlock.
        std::lock_guard trava(fabricas().trava);
        fabrica = fabricas().porTipo[indice];
    }
    if (fabrica)
        return fabrica(dono);
    return std::make_unique<TFscBancoClass>(dono);
}

} // namespace

void RegistraLayoutBanco(TFscTipoCobranca tipo, TFabricaLayoutBanco fabrica)
{
    const auto indice = std::size_t(tipo);
    if (indice >= TiposCobranca)
        return;
    std::lock_guard trava(fabricas().trava);
    fabricas().porTipo[indice] = fabrica;
}

TFscBanco::TFscBanco(TFscBoleto *AOwner) : fFscBoleto(AOwner)
{
    if (!AOwner)
        throw EFscBoleto(QStringLiteral("Aowner deve ser do tipo TFscBoleto"));
    fBancoClass = std::make_unique<TFscBancoClass>(this);
}

TFscBanco::~TFscBanco() = default;

void TFscBanco::SetTipoCobranca(TFscTipoCobranca valor)
{
    if (valor == fTipoCobranca)
        return;
    // Must run before the swap: a text equal to the old layout's default is dropped, while a
    // different one survives.
    if (fLocalPagamento == fBancoClass->GetLocalPagamento())
        fLocalPagamento.clear();
    // Built first, so a throwing factory leaves the old layout and type in place.
    std::unique_ptr<TFscBancoClass> novo = criaLayout(valor, this);
    fBancoClass = std::move(novo);
    fTipoCobranca = valor;
}

QString TFscBanco::LocalPagamento()
{
    if (fLocalPagamento.isEmpty())
        fLocalPagamento = fBancoClass->GetLocalPagamento();
    return fLocalPagamento;
}

void TFscBanco::SetLocalPagamento(const QString &valor)
{
    QString texto = valor;
    while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);
    // A blank text ends up empty, which makes LocalPagamento ask the layout again.
    fLocalPagamento = texto;
}

} // namespace tavil::backoffice::boleto
