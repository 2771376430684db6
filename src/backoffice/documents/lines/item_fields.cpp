/*
 * Turns what is typed in a line's fields into values, refusals or yes/no answers, keeping no state
 * apart from one constant table. The validators return the message to show, or an empty string
 * when the text is accepted. The vehicle combos come from that table, and the two code functions
 * below it translate between an item's text, its leading code and its position, so the code length
 * stored beside each list must fit its items.
 */
#include "backoffice/documents/lines/item_fields.h"

#include <algorithm>

#include "platform/core/percentage.h"
#include "shared/routines/browse/module_rights.h"

namespace tavil::backoffice::items {

// A typed "-10" with quantity 2 and unit price 50 gives 10% of 100, that is 10.00, while "10" is
// returned unchanged as an amount. Only unparsable text gives nullopt, so callers can tell a bad
// entry from a discount of zero.
std::optional<Currency> DescontoDigitado(const QString &texto, Currency qtd, Currency unitario)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Currency();
    Currency valor;
    if (!Currency::tryParse(t, &valor))
        return std::nullopt;
    if (valor >= Currency())
        return valor;
    const Currency bruto = qtd * unitario;
    return platform::PercentageOf(bruto, -valor, 2, platform::RoundingMode::HalfEven);
}

bool DescontoExcedeTotal(Currency desconto, Currency qtd, Currency unitario)
{
    // Equality counts as too much: with 2 × 50, a discount of 100 is refused and 99.99 passes.
    // Without the quantity test, a line still at quantity 0 would be refused even with no
    // discount, as 0 >= 0.
    return qtd > Currency() && desconto >= qtd * unitario;
}

bool UnitarioForaDoLimite(Currency unitario)
{
    return unitario < Currency() || unitario > Currency(999999999);
}

QString AnexaAteLimite(const QString &atual, const QString &extra, int limite)
{
    // QString::left returns the whole string for a negative count, so the room is clamped at 0.
    // With a limit of 500, a text of 498 takes two more characters, and one of 510 comes back
    // uncut with nothing added.
    const int espaco = std::max(0, limite - int(atual.size()));
    return atual + extra.left(espaco);
}

QString ValidaChassi(const QString &chassi)
{
    return chassi.size() <= 16 ? QString::fromUtf8(kMsgChassi) : QString();
}

QString ValidaAno(const QString &ano)
{
    return ano.size() < 4 ? QString::fromUtf8(kMsgAno) : QString();
}

bool SoDigitos(const QString &texto)
{
    // An empty text gives true, since there is no character to fail the test.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

bool AceitaCaracterTributavel(const QString &textoAtual, QChar c)
{
    // The comma is judged against the text before the key is inserted: "1" accepts one, "1,5" does
    // not.
    if (c == QLatin1Char(','))
        return !textoAtual.contains(QLatin1Char(','));
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(' ');
}

bool PodeAbrirCadastroProduto(const QString &permissoes)
{
    return permissoes == QLatin1String(shared::kAcessoCompleto) ||
           permissoes == QLatin1String(shared::kAcessoCompletoRelatorios);
}

const std::vector<TComboVeiculo> &CombosVeiculo()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TComboVeiculo> combos = [] {
        auto lista = [](std::initializer_list<const char *> itens) {
            QStringList l;
            for (const char *i : itens)
                l << QString::fromUtf8(i);
            return l;
        };
        return std::vector<TComboVeiculo>{
            {"cbTipoOp", "Tipo de operação", "TPOPVEIC", 1,
             lista({"0 - Outros", "1 - Venda concessionária", "2 - Faturamento direto para consumidor final",
                    "3 - Venda direta para grandes consumidores"})},
            {"cbVeicRemarc", "Chassi remarcado", "VIN", 1, lista({"R - Remarcado", "N - Normal"})},
            {"cbTipVeic", "Tipo de veículo", "tpVeic", 2,
             lista({"02 - Ciclomotor",      "03 - Motoneta",
                    "04 - Motocicleta",     "05 - Triciclo",
                    "06 - Automóvel",       "07 - Micro-ônibus",
                    "08 - Ônibus",          "10 - Reboque",
                    "11 - Semirreboque",    "13 - Camioneta",
                    "14 - Caminhão",        "17 - Caminhão trator",
                    "18 - Trator de rodas", "19 - Trator de esteiras",
                    "20 - Trator misto",    "21 - Quadriciclo",
                    "22 - Especial",        "23 - Caminhonete",
                    "24 - Carga/Cam",       "25 - Utilitário",
                    "26 - Motor-casa"})},
            {"cbEspVeic", "Espécie", "espVeic", 1,
             lista(
                 {"1 - Passageiro", "2 - Carga", "3 - Misto", "4 - Corrida", "5 - Tração", "6 - Especial"})},
            {"cbCondVeic", "Condição", "condVeic", 1,
             lista({"1 - Acabado", "2 - Inacabado", "3 - Semiacabado"})},
            {"cbCombVeic", "Combustível", "tpComb", 2,
             lista({"01 - Álcool", "02 - Gasolina", "03 - Diesel", "04 - Gasogênio", "05 - Gás metano",
                    "06 - Elétrico/fonte interna", "07 - Elétrico/fonte externa",
                    "08 - Gasolina/gás natural combustível", "09 - Álcool/gás natural combustível",
                    "10 - Diesel/gás natural combustível", "11 - Vide campo observação",
                    "12 - Álcool/gás natural veicular", "13 - Gasolina/gás natural veicular",
                    "14 - Diesel/gás natural veicular", "15 - Gás natural veicular", "16 - Álcool/gasolina",
                    "17 - Gasolina/álcool/gás natural veicular", "18 - Gasolina/elétrico"})},
            {"cbRestVeic", "Restrição", "tpRest", 1,
             lista({"0 - Não há", "1 - Alienação fiduciária", "2 - Arrendamento mercantil",
                    "3 - Reserva de domínio", "4 - Penhor de veículos", "9 - Outras"})},
            {"cbCorDen", "Cor DENATRAN", "cCorDENTRAN", 2,
             lista({"01 - Amarelo", "02 - Azul", "03 - Bege", "04 - Branca", "05 - Cinza", "06 - Dourada",
                    "07 - Grená", "08 - Laranja", "09 - Marrom", "10 - Prata", "11 - Preta", "12 - Rosa",
                    "13 - Roxa", "14 - Verde", "15 - Vermelha", "16 - Fantasia"})},
        };
    }();
    return combos;
}

// Positions and codes differ because the lists have gaps: in the vehicle types "10" is at index 7.
// The comparison is textual, so "02" is found there and "2" is not.
int IndiceItemVeiculo(const QStringList &itens, const QString &valor, int tamanho)
{
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return -1;
    for (int i = 0; i < itens.size(); ++i)
        if (CodigoItemVeiculo(itens[i], tamanho) == v)
            return i;
    return -1;
}

QString CodigoItemVeiculo(const QString &texto, int tamanho)
{
    // Trimming comes first so that leading blanks don't take up the code's places.
    return texto.trimmed().left(tamanho);
}

} // namespace tavil::backoffice::items
