/*
 * Keeps the banks in one table keyed by clearing code and picks the remittance path that takes a
 * wallet. A TRegistroBanco adds its bank when built and removes it when destroyed, so Banco and
 * Bancos find what is registered at that moment. The table's mutex guards these accesses. Only
 * pointers are stored, so a TBanco must outlive its registration.
 */
#include "backoffice/finance/banks/tabela_bancos.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

namespace tavil::backoffice::bankfiles {

namespace {

struct TTabela
{
    std::mutex trava;
    std::map<QString, const TBanco *> porCodigo;
};

// Built on the first call, so a static TRegistroBanco of another file finds the table ready
// whatever the order of initialisation, and the table is destroyed after it.
TTabela &tabela()
{
    static TTabela t;
    return t;
}

bool Compara(const QString &valor, const char16_t *texto, TComparacaoCarteira como)
{
    const QStringView t(texto);
    switch (como) {
    case TComparacaoCarteira::Igual:
        return valor == t;
    case TComparacaoCarteira::Aparado:
        return valor.trimmed() == t;
    case TComparacaoCarteira::Diferente:
        // With the text "1", " 1 " fails while "2" and a blank value pass.
        return valor.trimmed() != t;
    case TComparacaoCarteira::ComecaCom:
        return valor.trimmed().startsWith(t);
    }
    return false;
}

} // namespace

bool TomaCarteira(const TCondicaoCarteira &c, const QString &tipoCarteira, const QString &cnab,
                  const QString &carteira)
{
    if (c.SoCnab240 && cnab.trimmed() != u"240")
        return false;
    if (c.TipoCarteira && !Compara(tipoCarteira, c.TipoCarteira, c.ComparaTipo))
        return false;
    if (c.Carteiras.size() > 0) {
        // "17 " matches "17" once trimmed, but not when compared as typed.
        const QString w = c.CarteiraComoDigitada ? carteira : carteira.trimmed();
        return std::any_of(c.Carteiras.begin(), c.Carteiras.end(),
                           [&](const char16_t *codigo) { return w == QStringView(codigo); });
    }
    return true;
}

const TBanco *Banco(const QString &codigo)
{
    TTabela &t = tabela();
    std::lock_guard trava(t.trava);
    const auto i = t.porCodigo.find(codigo);
    return i == t.porCodigo.end() ? nullptr : i->second;
}

std::vector<const TBanco *> Bancos()
{
    TTabela &t = tabela();
    std::lock_guard trava(t.trava);
    std::vector<const TBanco *> r;
    for (const auto &[codigo, banco] : t.porCodigo)
        r.push_back(banco);
    return r;
}

const TCaminhoRemessa *CaminhoRemessa(const TBanco &banco, const QString &tipoCarteira, const QString &cnab,
                                      const QString &carteira)
{
    for (const TCaminhoRemessa &c : banco.Remessas)
        if (TomaCarteira(c.Condicao, tipoCarteira, cnab, carteira))
            return &c;
    return nullptr;
}

TRegistroBanco::TRegistroBanco(const TBanco &banco) : m_banco(banco)
{
    TTabela &t = tabela();
    std::lock_guard trava(t.trava);
    const QString codigo = QString::fromUtf16(banco.Codigo);
    // On a repeated code emplace keeps the first bank's row, and the throw leaves no object whose
    // destructor could remove it.
    if (!t.porCodigo.emplace(codigo, &banco).second)
        throw std::logic_error("banco " + codigo.toStdString() + " registrado duas vezes");
}

TRegistroBanco::~TRegistroBanco()
{
    TTabela &t = tabela();
    std::lock_guard trava(t.trava);
    const auto i = t.porCodigo.find(QString::fromUtf16(m_banco.Codigo));
    // Comparing the pointer limits the removal to this object's own bank.
    if (i != t.porCodigo.end() && i->second == &m_banco)
        t.porCodigo.erase(i);
}

} // namespace tavil::backoffice::bankfiles
