// TLinhaGravacaoNFVenda: the sale invoice's line read once into plain values.
#include "backoffice/documents/sale/save/linha_gravacao_nfvenda.h"

#include <algorithm>
#include <numeric>

#include "platform/dataset/field.h"

namespace tavil::backoffice::sale_save {

namespace {

// These are bits, not plain values, because a field can carry two uses: V | C is 4 | 8 = 12, and
// the constructor tests each bit by itself. The names must match the letters in the field list,
// which is expanded in this scope.
enum Uso : int { T = 1, I = 2, V = 4, C = 8 };

struct Definicao
{
    const char *nome;
    int usos;
};

constexpr Definicao kDefinicoes[] = {
#define TAVIL_CAMPO_LINHA_DEFINICAO(nome, usos) {#nome, usos},
    TAVIL_CAMPOS_LINHA_NFVENDA(TAVIL_CAMPO_LINHA_DEFINICAO)
#undef TAVIL_CAMPO_LINHA_DEFINICAO
};
// The table and CampoLinha grow from the same list, so an enumerator doubles as the index here, in
// m_campos and in m_lidos; a size mismatch stops the build.
static_assert(std::size(kDefinicoes) == std::size_t(CampoLinha::Quantos));

} // namespace

TLinhaGravacaoNFVenda::TLinhaGravacaoNFVenda(const platform::dataset::ClientDataSet &itens)
{
    for (std::size_t k = 0; k < kQuantos; ++k) {
        Campo &c = m_campos[k];
        c.campo = &itens.fieldByName(kDefinicoes[k].nome);
        const int usos = kDefinicoes[k].usos;
        c.texto = usos & T;
        c.inteiro = usos & I;
        c.valor = usos & V;
        // The kind adds a reading and clears none: VLR_DESC (V | C) held as ftFloat ends with
        // valor and real both set, so le() fills both.
        if (usos & C) {
            // A copied field goes as its kind is held.
            switch (c.campo->dataType()) {
            case platform::ftString:
            case platform::ftMemo:
                c.copia = Copia::Texto;
                c.texto = true;
                break;
            case platform::ftInteger:
            case platform::ftSmallint:
                c.copia = Copia::Inteiro;
                c.inteiro = true;
                break;
            case platform::ftFloat:
            case platform::ftFMTBcd:
                c.copia = Copia::Real;
                c.real = true;
                break;
            default:
                c.copia = Copia::Valor;
                c.valor = true;
            }
        }
    }
    // Only the visiting order is sorted; m_campos stays indexed by CampoLinha. If fields 0 and 1
    // sit at positions 5 and 2 of the record, 1 comes before 0 here.
    std::iota(m_ordem.begin(), m_ordem.end(), 0);
    std::sort(m_ordem.begin(), m_ordem.end(), [&](int a, int b) {
        return m_campos[std::size_t(a)].campo->index() < m_campos[std::size_t(b)].campo->index();
    });
}

void TLinhaGravacaoNFVenda::le()
{
    for (const int k : m_ordem) {
        const Campo &c = m_campos[std::size_t(k)];
        Lido &l = m_lidos[std::size_t(k)];
        l.nulo = c.campo->isNull();
        // The slot still holds the previous line's values, so a null has to wipe all four of them,
        // whichever the field uses.
        if (l.nulo) {
            l.texto.clear();
            l.inteiro = 0;
            l.real = 0;
            l.valor = platform::Currency();
            continue;
        }
        if (c.texto)
            l.texto = c.campo->asString();
        if (c.inteiro)
            l.inteiro = c.campo->asInteger();
        if (c.real)
            l.real = c.campo->asFloat();
        if (c.valor)
            l.valor = c.campo->asCurrency();
    }
}

const char *TLinhaGravacaoNFVenda::nome(CampoLinha c)
{
    return kDefinicoes[std::size_t(c)].nome;
}

void TLinhaGravacaoNFVenda::copia(platform::db::Param &p, CampoLinha campo) const
{
    const Lido &l = valor_(campo);
    // Null is tested first because le() stored an empty text or a zero for it, which would
    // otherwise go out as a real value.
    if (l.nulo) {
        p.setNull();
        return;
    }
    switch (m_campos[std::size_t(campo)].copia) {
    case Copia::Texto:
        p.setString(l.texto);
        break;
    case Copia::Inteiro:
        p.setInteger(l.inteiro);
        break;
    case Copia::Real:
        p.setDouble(l.real);
        break;
    case Copia::Valor:
        p.setCurrency(l.valor);
    }
}

} // namespace tavil::backoffice::sale_save
