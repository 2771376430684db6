// MontaDestinatarioNFCe: the recipient group of the NFC-e from the sale's value.
#include "pos/nfce/nfce_destinatario.h"

#include "pos/nfce/nfce.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

using shared::ApenasNumeros;
using shared::TiraCaracteresEspeciais;

namespace {

// Stands for a city abroad: it selects the foreign branch below and is also the value written as
// the city code.
constexpr int kCidadeExterior = 9999999;
constexpr int kBrasil = 1058;

// The pre-sale registration that gives the address: of a pre-sale of kind "P", with a city.
const TEnderecoVendaPdv *enderecoPreVenda(const TDadosVendaPdv &venda)
{
    // The pointer returned looks into `venda`, so it holds only while the sale's value lives. Null
    // means that the customer's address is tried instead.
    const auto &consumidor = venda.consumidor;
    if (!consumidor || consumidor->idPvCadastro <= 0 || !consumidor->cadastro)
        return nullptr;
    const TCadastroPreVendaPdv &cadastro = *consumidor->cadastro;
    if (cadastro.tipoPreVenda.trimmed() != QLatin1String("P") || cadastro.endereco.idCidade == 0)
        return nullptr;
    return &cadastro.endereco;
}

} // namespace

void MontaDestinatarioNFCe(fiscal::TNFe &doc, const TDadosVendaPdv &venda)
{
    fiscal::TDest &d = doc.Dest;
    // The consumer the cashier named.
    if (const auto &consumidor = venda.consumidor) {
        // A blank field leaves the document's value untouched. Punctuation goes: "123.456.789-09"
        // becomes "12345678909".
        if (!consumidor->cpfCnpj.trimmed().isEmpty())
            d.CNPJCPF = ApenasNumeros(consumidor->cpfCnpj);
        if (!consumidor->nome.trimmed().isEmpty())
            d.xNome = TiraCaracteresEspeciais(consumidor->nome);
        if (!consumidor->email.trimmed().isEmpty())
            d.email = consumidor->email.left(60);
    }
    fiscal::TenderDest &e = d.EnderDest;
    // A pre-sale registration gives the address, with or without a customer record.
    if (const TEnderecoVendaPdv *p = enderecoPreVenda(venda)) {
        e.xLgr = TiraCaracteresEspeciais(p->logradouro);
        e.nro = TiraCaracteresEspeciais(p->numero);
        e.xCpl = TiraCaracteresEspeciais(p->complemento);
        e.xBairro = TiraCaracteresEspeciais(p->bairro);
        e.cMun = p->idCidade;
        e.xMun = TiraCaracteresEspeciais(p->cidade);
        e.UF = p->uf.trimmed();
        e.cPais = kBrasil;
        e.xPais = QStringLiteral("BRASIL");
        // Ends here, so this road sets neither CEP nor phone, and a customer without a city raises
        // nothing.
        return;
    }
    if (!venda.enderecoCliente)
        return;
    const TEnderecoVendaPdv &c = *venda.enderecoCliente;
    if (c.idCidade != kCidadeExterior) {
        // City 0 is a registration without a city, refused before any address field is filled,
        // though the consumer's name and document are already set.
        if (c.idCidade == 0)
            throw EGeracaoNFCe(QStringLiteral("Cliente sem cidade associada, verifique o cadastro."));
        // The trim covers a blank street type: "" and "Brasil" give "Brasil", without the joining
        // space.
        e.xLgr = TiraCaracteresEspeciais(c.tipoLogradouro + QLatin1Char(' ') + c.logradouro).trimmed();
        e.nro = TiraCaracteresEspeciais(c.numero);
        e.xCpl = TiraCaracteresEspeciais(c.complemento);
        e.xBairro = TiraCaracteresEspeciais(c.bairro);
        e.cMun = c.idCidade;
        e.xMun = TiraCaracteresEspeciais(c.cidade);
        // Kept as a number, so a leading zero is lost: "01310-100" becomes 1310100. Without digits
        // the field is not set.
        const QString cep = ApenasNumeros(c.cep);
        if (!cep.isEmpty())
            e.CEP = cep.toInt();
        e.UF = c.uf.trimmed();
        e.cPais = kBrasil;
        e.xPais = QStringLiteral("BRASIL");
    } else {
        // Street, number, district, CEP and state are left as they were; the country comes from
        // the registration.
        e.cMun = kCidadeExterior;
        e.xMun = TiraCaracteresEspeciais(c.cidade);
        e.cPais = c.idPais;
        e.xPais = c.pais;
    }
    // Reached by national and foreign addresses alike; "(11)" and "5555-0100" give "1155550100".
    e.fone = ApenasNumeros(c.ddd + c.telefone);
}

} // namespace tavil::pos
