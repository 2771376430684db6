/*
 * Hands a wallet, the store's registration and the titles to the boleto engine, for banks whose
 * remittance path names one of its layouts. The constructor settles what is the same for the whole
 * file: layout, store, agency, account and output folder. AdicionaTitulo then adds one engine
 * title per call, and GerarRemessa comes last, when the list is complete. The object keeps a
 * reference to the wallet, not a copy, so the caller's wallet must outlive it.
 */
#include "backoffice/finance/bankfiles/remittance/transmissao_boleto.h"

#include <QDir>

#include "backoffice/finance/banks/tabela_bancos.h"
#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"
#include "backoffice/finance/boleto/engine/layouts/banco_banestes.h"
#include "backoffice/finance/boleto/engine/layouts/banco_credisis.h"
#include "backoffice/finance/boleto/engine/layouts/banco_cresol_scrs.h"
#include "backoffice/finance/boleto/engine/layouts/banco_safra.h"
#include "backoffice/finance/boleto/engine/layouts/banco_unicred_es.h"
#include "backoffice/finance/boleto/engine/layouts/uniprime_norte_pr.h"
#include "backoffice/finance/boleto/engine/partes.h"
#include "backoffice/finance/boleto/engine/titulo.h"
#include "platform/db/query.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;
using boleto::TFscTipoCobranca;
using platform::Currency;
using platform::TDateTime;

namespace {

// The boleto engine's layouts a bank's file may name for its remittance.
struct TLayoutMotor
{
    const char16_t *Nome;
    TFscTipoCobranca Tipo;
    void (*Registra)();
};

// Nome has to equal the Motor text of the bank's path character for character. A layout listed
// here gets the common title fields; its own exceptions go in the switch of AdicionaTitulo.
const TLayoutMotor kLayouts[] = {
    {u"Cresol SCRS", TFscTipoCobranca::cobBancoCresolSCRS, boleto::RegistraLayoutCresolSCRS},
    {u"Uniprime Norte PR", TFscTipoCobranca::cobUniprimeNortePR, boleto::RegistraLayoutUniprimeNortePR},
    {u"Unicred ES", TFscTipoCobranca::cobUnicredES, boleto::RegistraLayoutUnicredES},
    {u"Safra", TFscTipoCobranca::cobBancoSafra, boleto::RegistraLayoutSafra},
    {u"CrediSIS", TFscTipoCobranca::cobCrediSIS, boleto::RegistraLayoutCredisis},
    {u"Banestes", TFscTipoCobranca::cobBanestes, boleto::RegistraLayoutBanestes},
};

// A null or unlisted name gives null. The pointer leads into the static table, so it stays valid
// and is not to be freed.
const TLayoutMotor *LayoutMotor(const char16_t *nome)
{
    for (const TLayoutMotor &l : kLayouts)
        if (nome && QStringView(l.Nome) == QStringView(nome))
            return &l;
    return nullptr;
}

// The engine's path of the wallet in its bank's file, null when another writer writes its file.
const TCaminhoRemessa *CaminhoMotor(const TCarteiraRemessa &w)
{
    const TBanco *banco = Banco(w.CodBanco);
    const TCaminhoRemessa *c = banco ? CaminhoRemessa(*banco, w.TipoCart, w.Cnab, w.Carteira) : nullptr;
    // All three conditions count, so a path naming an unlisted layout is treated like one of
    // another writer. When this result is not null, LayoutMotor(c->Motor) is not null either, and
    // the constructor relies on that.
    return c && c->Escritor == TEscritorRemessa::Motor && LayoutMotor(c->Motor) ? c : nullptr;
}

} // namespace

TNumeroDigito SeparaNumeroDigito(const QString &texto)
{
    // chopped(1) needs at least one character, hence the early return. "12345" gives "1234" and
    // "5"; a lone "7" gives an empty number and the digit "7".
    if (texto.isEmpty())
        return {};
    return {texto.chopped(1), texto.right(1)};
}

bool EhCaminhoComponente(const TCarteiraRemessa &w)
{
    return CaminhoMotor(w) != nullptr;
}

QString DescricaoBanco(const QString &codBanco)
{
    const TBanco *b = Banco(codBanco);
    return b && b->PastaMotor ? QString::fromUtf16(b->PastaMotor) : QString();
}

TPedidoComponente PedidoComponente(const TTituloRemessa &t)
{
    // The write-off status is tested first, so a title with status 11 that is also marked "R" asks
    // for a write-off, not a change.
    if (t.IdStatus == 11)
        return TPedidoComponente::Baixar;
    return t.InvTransmit == u"R" ? TPedidoComponente::Alterar : TPedidoComponente::Registrar;
}

TFscTransmissaoBoleto::TFscTransmissaoBoleto(platform::db::Connection &conexao, const TCarteiraRemessa &w,
                                             const QString &pastaPrograma)
    : m_carteira(w), m_boleto(std::make_unique<boleto::TFscBoleto>())
{
    const TCaminhoRemessa *caminho = CaminhoMotor(w);
    if (caminho) {
        const TLayoutMotor *layout = LayoutMotor(caminho->Motor);
        // Every construction for an engine wallet registers the layout again, before its type is
        // selected, so Registra has to tolerate repeated calls.
        layout->Registra();
        m_boleto->Banco().SetTipoCobranca(layout->Tipo);
    }
    boleto::TFscCedente &c = m_boleto->Cedente();
    {
        // Only the first row is used; with no row the store's fields stay as the engine made them.
        platform::db::Query q(conexao, u"select VEM.* from V_EMITENTE VEM"_s);
        q.open();
        if (!q.eof()) {
            c.FantasiaCedente = q.field(u"NOME_FANTA"_s).asString();
            c.Nome = q.field(u"NOME"_s).asString();
            c.Logradouro = q.field(u"END_LOGRAD"_s).asString();
            c.Bairro = q.field(u"END_BAIRRO"_s).asString();
            c.Cidade = q.field(u"CIDADE"_s).asString();
            c.CEP = Digitos(q.field(u"END_CEP"_s).asString());
            c.SetCNPJCPF(Digitos(q.field(u"CNPJ"_s).asString()));
        }
    }
    const bool c240 = w.Cnab.trimmed() == u"240";
    m_boleto->LayoutRemessa = c240 ? boleto::TFscLayoutRemessa::c240 : boleto::TFscLayoutRemessa::c400;
    if (caminho && caminho->VersaoLote)
        m_boleto->Banco().SetLayoutVersaoLote(caminho->VersaoLote);
    c.CodigoCedente = w.CodCedente;
    const QString agencia = Digitos(w.Agencia);
    const TNumeroDigito a = SeparaNumeroDigito(agencia);
    c.AgenciaDigito = a.Digito;
    // The check digit is passed on in every case; what varies by bank is whether the number still
    // contains it. With "12345", Inteira sends "12345" and SemDigito "1234", while
    // InteiraNoCnab240 sends the first in a 240-column file and the second in a 400-column one.
    const TAgenciaMotor comoAgencia = caminho ? caminho->Agencia : TAgenciaMotor::SemDigito;
    const bool inteira =
        comoAgencia == TAgenciaMotor::Inteira || (comoAgencia == TAgenciaMotor::InteiraNoCnab240 && c240);
    c.SetAgencia(inteira ? agencia : a.Numero);
    const TNumeroDigito conta = SeparaNumeroDigito(Digitos(w.Conta));
    c.SetConta(conta.Numero);
    c.ContaDigito = conta.Digito;
    c.Modalidade = u"01"_s;
    c.Convenio = w.Convenio;
    const QString pasta = QDir(pastaPrograma).filePath(Descricao());
    QDir().mkpath(pasta);
    m_boleto->DirArqRemessa = pasta;
}

// Defined here because the header only forward-declares TFscBoleto, and unique_ptr needs the full
// type to delete it.
TFscTransmissaoBoleto::~TFscTransmissaoBoleto() = default;

QString TFscTransmissaoBoleto::Descricao() const
{
    return DescricaoBanco(m_carteira.CodBanco);
}

void TFscTransmissaoBoleto::AdicionaTitulo(const TTituloRemessa &t, const TSacadoRemessa &s, TDateTime agora)
{
    const TCarteiraRemessa &w = m_carteira;
    const TFscTipoCobranca tipo = m_boleto->Banco().TipoCobranca();
    boleto::TFscTitulo &b = m_boleto->CriarTituloNaLista();
    b.SetVencimento(TDateTime::fromDate(t.DtVencto));
    b.DataDocumento = TDateTime::fromDate(t.DtEmissao);
    b.NumeroDocumento = t.Documento;
    b.EspecieDoc = w.Especie;
    b.Aceite = w.Aceite == u"S" ? boleto::TFscAceiteTitulo::atSim : boleto::TFscAceiteTitulo::atNao;
    b.DataProcessamento = agora;
    b.SetCarteira(w.Carteira.trimmed().left(2));
    b.SetNossoNumero(tipo == TFscTipoCobranca::cobBanestes ? t.NossoNum.left(8) : t.NossoNum);
    b.SetValorDocumento(t.Valor);
    b.Sacado.NomeSacado = s.Nome;
    const QString cnpj = Digitos(s.Cnpj).trimmed();
    // Only a 14-digit CNPJ makes the payer a company; otherwise the CPF is sent and the payer is a
    // person.
    if (cnpj.size() == 14) {
        b.Sacado.CNPJCPF = cnpj;
        b.Sacado.Pessoa = boleto::TFscPessoa::pJuridica;
    } else {
        b.Sacado.CNPJCPF = Digitos(s.Cpf).trimmed();
        b.Sacado.Pessoa = boleto::TFscPessoa::pFisica;
    }
    b.Sacado.Logradouro = s.EndLograd;
    b.Sacado.Numero = s.EndNumero;
    b.Sacado.Bairro = s.EndBairro;
    b.Sacado.Cidade = s.Cidade;
    b.Sacado.UF = s.Uf;
    b.Sacado.CEP = Digitos(s.EndCep);
    b.ValorAbatimento = {};
    b.ValorDesconto = {};
    b.LocalPagamento.clear();
    // Starts as the issue date; the switch below clears it for Unicred ES, CrediSIS, Safra and
    // Banestes, so it stays for Cresol SCRS and Uniprime Norte PR.
    b.DataDesconto = TDateTime::fromDate(t.DtEmissao);
    b.SetDiasDeProtesto(w.ProtestoDias.value_or(0));
    b.PercentualMulta = w.Multa.toDouble();
    b.Mensagem.clear();
    switch (PedidoComponente(t)) {
    case TPedidoComponente::Baixar:
        b.OcorrenciaOriginal.Tipo = boleto::TFscTipoOcorrencia::toRemessaBaixar;
        break;
    case TPedidoComponente::Alterar:
        b.OcorrenciaOriginal.Tipo = boleto::TFscTipoOcorrencia::toRemessaAlterarDadosEmissaoBloqueto;
        break;
    case TPedidoComponente::Registrar:
        b.OcorrenciaOriginal.Tipo = boleto::TFscTipoOcorrencia::toRemessaRegistrar;
        break;
    }
    b.Instrucao1 = u"0"_s;
    b.Instrucao2 = u"0"_s;
    const bool juros = !w.Juros.isZero();
    // These exceptions overwrite values set above, so the switch must stay after the common
    // fields; DataMulta also reads back the due date set at the start.
    switch (tipo) {
    case TFscTipoCobranca::cobUnicredES:
    case TFscTipoCobranca::cobCrediSIS:
        b.SeuNumero = t.Documento;
        b.DataDesconto = {};
        if (b.PercentualMulta > 0)
            b.CodigoMulta = boleto::TFscCodigoMulta::cmPercentual;
        b.DataMulta = b.Vencimento() + 1;
        // The percentage is spread over a 30-day month to give an amount per day: 300.00 at 3
        // gives 300 * 3 / 100 / 30 = 0.30.
        if (juros)
            b.ValorMoraJuros = (t.Valor * w.Juros / Currency(100) / Currency(30)).toDouble();
        if (tipo == TFscTipoCobranca::cobCrediSIS)
            b.EspecieDoc = u"03"_s;
        break;
    case TFscTipoCobranca::cobBancoSafra:
        b.Instrucao1 = u"01"_s;
        b.DataDesconto = {};
        b.NumeroDocumento = Z(t.Documento, 10);
        if (b.PercentualMulta > 0)
            b.Instrucao2 = u"16"_s;
        b.DataMulta = b.Vencimento() + 1;
        if (juros)
            b.ValorMoraJuros = (t.Valor * w.Juros / Currency(100)).toDouble();
        break;
    case TFscTipoCobranca::cobBanestes:
        b.DataDesconto = {};
        break;
    default:
        break;
    }
}

QString TFscTransmissaoBoleto::GerarRemessa(int numeroRemessa)
{
    return m_boleto->GerarRemessa(numeroRemessa);
}

} // namespace tavil::backoffice::bankfiles
