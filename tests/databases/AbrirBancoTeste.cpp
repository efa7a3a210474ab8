#include "databases/AbrirBanco.h"

#include "tests/support/Apoio.h"

namespace tarvo {
namespace {

using apoio::ErroDe;

TEST(AbrirBanco, RefusesAServerWithoutRepeatingItsPassword) {
    for (const char* endereco :
         {"postgresql://eu:segredo@servidor/drq", "postgres://eu:segredo@x"}) {
        const Erro erro = ErroDe([&] { AbrirBanco(endereco); });
        EXPECT_EQ(erro.Numero(), NumeroErro::AcaoNaoSuportada);
        EXPECT_THAT(erro.Descricao(), testing::Not(testing::HasSubstr("segredo")));
    }
}

}  // namespace
}  // namespace tarvo
